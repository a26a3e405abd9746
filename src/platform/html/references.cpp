#include "platform/html/references.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "platform/html/entity_table.h"
#include "platform/html/names.h"
#include "platform/text/strings.h"

namespace scraper {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kReplacementCharacter = 0xFFFD;

// After "&#". Only a lower-case "x" starts hexadecimal digits, and no digits at all mean 0.
char32_t readNumber(Cursor& cursor) {
  const bool hex = cursor.skip('x');
  const std::string_view digits = cursor.takeWhile(hex ? kHexDigits : kDigits);
  cursor.skip(';');
  std::uint32_t number = 0;
  const auto result = std::from_chars(digits.begin(), digits.end(), number, hex ? 16 : 10);
  const bool tooLarge = result.ec == std::errc::result_out_of_range || number > kLastCodePoint;
  return tooLarge ? kReplacementCharacter : number;
}

// The five names that XML itself defines; NUL for any other.
char predefinedCharacter(std::string_view name) {
  if (name == "amp") return '&';
  if (name == "lt") return '<';
  if (name == "gt") return '>';
  if (name == "quot") return '"';
  if (name == "apos") return '\'';
  return '\0';
}

void appendEntity(std::string& out, std::string_view name) {
  const auto* const entity =
      std::partition_point(kEntities.begin(), kEntities.end(),
                           [&](const Entity& candidate) { return candidate.name < name; });
  if (entity != kEntities.end() && entity->name == name) appendUtf8(out, entity->code_point);
}

}  // namespace

bool readReference(Cursor& cursor, ReferencePlace place, std::string& out) {
  if (cursor.skip('#')) {
    appendUtf8(out, readNumber(cursor));
    return true;
  }
  const std::string_view name = takeName(cursor);
  if (name.empty() || !cursor.skip(';')) {
    out.append("&").append(name);
    return !name.empty();
  }
  if (const char predefined = predefinedCharacter(name); predefined != '\0') {
    out += predefined;
  } else if (place == ReferencePlace::AttributeValue) {
    out += name;  // Not looked up, on purpose: "&nbsp;" gives "nbsp".
  } else {
    appendEntity(out, name);
  }
  return true;
}

}  // namespace scraper
