#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/failure.h"

namespace scraper {

// What the action gives, or its failure as "MESSAGE [KIND]", so that one table can hold both.
template <typename Action>
std::string outcomeOf(Action action) {
  try {
    return action();
  } catch (const Failure& failure) {
    return failure.message() + " [" + std::string(kindName(failure.kind())) + "]";
  }
}

inline std::string repeated(std::string_view text, std::size_t times) {
  std::string result;
  for (std::size_t i = 0; i < times; ++i) result += text;
  return result;
}

}  // namespace scraper
