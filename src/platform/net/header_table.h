#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/ascii.h"

namespace scraper {

// Header names, in lower case, each with the list of its values.
class HeaderTable {
 public:
  using Fields = std::map<std::string, std::vector<std::string>>;

  void add(std::string_view name, std::string_view value) {
    fields_[toLower(name)].emplace_back(value);
  }
  void set(std::string_view name, std::string_view value) {
    fields_[toLower(name)] = {std::string(value)};
  }

  // The first value, or the empty text. Valid until the table changes.
  std::string_view first(std::string_view name) const {
    const auto field = fields_.find(toLower(name));
    return field == fields_.end() ? std::string_view() : field->second.front();
  }

  const Fields& fields() const { return fields_; }

 private:
  Fields fields_;
};

}  // namespace scraper
