#include "platform/json/value.h"

#include <array>
#include <cassert>

namespace scraper {

JsonKind kindOf(const JsonValue& value) {
  return static_cast<JsonKind>(value.payload.index());
}

std::string_view kindName(const JsonValue& value) {
  static constexpr std::array kNames = {"JNull",   "JBool",   "JInt",  "JFloat",
                                        "JString", "JObject", "JArray"};
  return kNames[value.payload.index()];
}

std::size_t lengthOf(const JsonValue& value) {
  if (const auto* object = std::get_if<JsonObject>(&value.payload)) return object->items().size();
  if (const auto* array = std::get_if<JsonArray>(&value.payload)) return array->size();
  return 0;
}

std::vector<JsonMember> copyMembers(const JsonValue& object) {
  const auto* members = std::get_if<JsonObject>(&object.payload);
  return members != nullptr ? members->items() : std::vector<JsonMember>();
}

JsonArray copyElements(const JsonValue& array) {
  const auto* elements = std::get_if<JsonArray>(&array.payload);
  return elements != nullptr ? *elements : JsonArray();
}

const JsonValue& memberOf(const JsonValue& object, std::string_view key) {
  const JsonRef* member = std::get<JsonObject>(object.payload).find(key);
  assert(member != nullptr);
  return **member;
}

}  // namespace scraper
