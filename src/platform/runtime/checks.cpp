#include "platform/runtime/checks.h"

#include <string>

#include "platform/runtime/failure.h"

namespace scraper {

void checkIndex(std::size_t index, std::size_t size) {
  const CallGuard guard;
  if (index < size) return;
  if (size == 0) fail(FailureKind::IndexDefect, "index out of bounds, the container is empty");
  fail(FailureKind::IndexDefect,
       "index " + std::to_string(index) + " not in 0 .. " + std::to_string(size - 1));
}

void checkRange(std::int64_t value, std::int64_t lowest, std::int64_t highest) {
  const CallGuard guard;
  if (lowest <= value && value <= highest) return;
  fail(FailureKind::RangeDefect, "value out of range: " + std::to_string(value) + " notin " +
                                     std::to_string(lowest) + " .. " + std::to_string(highest));
}

}  // namespace scraper
