// The JSON document. Values are shared, and nothing changes them after the parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/ref_ptr.h"
#include "platform/text/ordered_table.h"

namespace scraper {

enum class JsonKind { JNull, JBool, JInt, JFloat, JString, JObject, JArray };

struct JsonValue;
using JsonRef = RefPtr<JsonValue>;
using JsonObject = OrderedTable<JsonRef>;
using JsonMember = JsonObject::Item;
using JsonArray = std::vector<JsonRef>;

struct JsonString {
  std::string text;
  // Marks a raw number: a number token that did not convert. It counts as a string in every way,
  // but is printed as it was written.
  bool unquoted = false;
};

struct JsonValue {
  // The alternatives are in the order of JsonKind.
  std::variant<std::monostate, bool, std::int64_t, double, JsonString, JsonObject, JsonArray>
      payload;
};

JsonKind kindOf(const JsonValue& value);

// "JNull", "JBool" and so on.
std::string_view kindName(const JsonValue& value);

// The number of members or elements. 0 for every other kind, strings included.
std::size_t lengthOf(const JsonValue& value);

// These copies share their values with the document. They are empty for a value of another kind.
std::vector<JsonMember> copyMembers(const JsonValue& object);
JsonArray copyElements(const JsonValue& array);

// The value must be an object that holds the key.
const JsonValue& memberOf(const JsonValue& object, std::string_view key);

}  // namespace scraper
