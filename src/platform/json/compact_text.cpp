#include "platform/json/compact_text.h"

#include <array>
#include <charconv>

#include "platform/runtime/call_chain.h"
#include "platform/text/strings.h"

namespace scraper {
namespace {

constexpr int kSignificantDigits = 16;
constexpr ByteSet kSpecialInString = kControls | ByteSet("\"\\");

void appendEscape(std::string& out, char byte) {
  switch (byte) {
    case '\n': out += "\\n"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\t': out += "\\t"; break;
    case '\r': out += "\\r"; break;
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\v': out += "\\u000b"; break;  // The only one with a lower-case digit.
    default: out += "\\u00"; appendHex(out, byte);
  }
}

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  appendEscaped(out, text, kSpecialInString, appendEscape);
  out += '"';
}

struct PayloadWriter {
  std::string& out;

  void operator()(std::monostate /*null*/) const { out += "null"; }

  void operator()(bool truth) const { out += truth ? "true" : "false"; }

  void operator()(std::int64_t number) const { out += std::to_string(number); }

  // As "%.16g", with ".0" after what would look like an integer.
  void operator()(double number) const {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.begin(), buffer.end(), number,
                                      std::chars_format::general, kSignificantDigits);
    const std::string_view text(buffer.data(), result.ptr);
    out += text;
    if (text.find_first_not_of("-0123456789") == std::string_view::npos) out += ".0";
  }

  void operator()(const JsonString& string) const {
    if (string.unquoted) {
      out += string.text;
    } else {
      appendQuoted(out, string.text);
    }
  }

  void operator()(const JsonObject& object) const {
    out += '{';
    for (const JsonMember& member : object.items()) {
      if (&member != &object.items().front()) out += ',';
      appendQuoted(out, member.key);
      out += ':';
      appendCompactText(out, *member.value);
    }
    out += '}';
  }

  void operator()(const JsonArray& array) const {
    out += '[';
    for (const JsonRef& element : array) {
      if (&element != &array.front()) out += ',';
      appendCompactText(out, *element);
    }
    out += ']';
  }
};

}  // namespace

void appendCompactText(std::string& out, const JsonValue& value) {
  const CallGuard guard;
  std::visit(PayloadWriter{out}, value.payload);
}

std::string compactText(const JsonValue& value) {
  std::string text;
  appendCompactText(text, value);
  return text;
}

}  // namespace scraper
