//   document = value end
//   value    = string | number | "true" | "false" | "null" | object | array
//   object   = "{" [ string ":" value { "," string ":" value } [ "," ] ] "}"
//   array    = "[" [ value { "," value } [ "," ] ] "]"
#include "platform/json/parser.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <iterator>
#include <span>
#include <utility>

#include "platform/json/lexer.h"
#include "platform/runtime/failure.h"

namespace scraper {
namespace {

constexpr int kDeepestContainer = 1000;  // The root is at depth 0.

JsonRef rawNumber(std::string_view text) {
  return JsonRef::make(JsonString{std::string(text), true});
}

JsonRef integerValue(std::string_view text) {
  std::int64_t number = 0;
  const bool converts = std::from_chars(text.begin(), text.end(), number).ec == std::errc();
  return converts ? JsonRef::make(number) : rawNumber(text);
}

// Infinity or zero, with the number's sign. std::from_chars does not tell which.
double beyondRange(std::string_view text) {
  static auto* const cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
  return ::strtod_l(std::string(text).c_str(), nullptr, cLocale);
}

JsonRef floatValue(std::string_view text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  if (end != text.end()) return rawNumber(text);
  return JsonRef::make(error == std::errc::result_out_of_range ? beyondRange(text) : number);
}

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : lexer_(text) {}

  JsonRef readDocument() {
    JsonRef root = readValue(0);
    expect(JsonToken::End, "EOF");
    return root;
  }

 private:
  JsonRef readValue(int depth) {
    if (lexer_.token() == JsonToken::OpenBrace) return readObject(depth);
    if (lexer_.token() == JsonToken::OpenBracket) return readArray(depth);
    JsonRef value = scalarValue();
    lexer_.advance();
    return value;
  }

  JsonRef scalarValue() const {
    switch (lexer_.token()) {
      case JsonToken::String: return JsonRef::make(JsonString{std::string(lexer_.text())});
      case JsonToken::Integer: return integerValue(lexer_.text());
      case JsonToken::Float: return floatValue(lexer_.text());
      case JsonToken::True: return JsonRef::make(true);
      case JsonToken::False: return JsonRef::make(false);
      case JsonToken::Null: return JsonRef::make(std::monostate());
      default: failExpecting("{");  // Any value would do, but the message names the brace.
    }
  }

  JsonRef readObject(int depth) {
    const CallGuard guard;
    if (depth > kDeepestContainer) failExpecting("}");
    const auto first = std::ssize(members_);
    do {
      lexer_.advance();  // "{" or ","
      if (lexer_.token() == JsonToken::CloseBrace) break;
      readMember(depth + 1);
    } while (lexer_.token() == JsonToken::Comma);
    expect(JsonToken::CloseBrace, "}");

    JsonObject object(std::span(members_.begin() + first, members_.end()));
    members_.erase(members_.begin() + first, members_.end());
    return JsonRef::make(std::move(object));
  }

  void readMember(int depth) {
    if (lexer_.token() != JsonToken::String) failExpecting("string literal as key");
    const std::size_t place = members_.size();
    members_.emplace_back(lexer_.text());
    lexer_.advance();
    expect(JsonToken::Colon, ":");
    JsonRef value = readValue(depth);  // May move `members_`.
    members_[place].value = std::move(value);
  }

  JsonRef readArray(int depth) {
    const CallGuard guard;
    if (depth > kDeepestContainer) failExpecting("]");
    JsonArray elements;
    do {
      lexer_.advance();  // "[" or ","
      if (lexer_.token() == JsonToken::CloseBracket) break;
      elements.push_back(readValue(depth + 1));
    } while (lexer_.token() == JsonToken::Comma);
    expect(JsonToken::CloseBracket, "]");
    return JsonRef::make(std::move(elements));
  }

  void expect(JsonToken token, std::string_view name) {
    if (lexer_.token() != token) failExpecting(name);
    lexer_.advance();
  }

  [[noreturn]] void failExpecting(std::string_view expected) const {
    const auto [line, column] = lexer_.position();
    fail(FailureKind::JsonParsingError, "input(" + std::to_string(line) + ", " +
                                            std::to_string(column) +
                                            ") Error: " + std::string(expected) + " expected");
  }

  JsonLexer lexer_;
  // The members read so far of all open objects, outermost first.
  std::vector<JsonMember> members_;
};

}  // namespace

JsonRef parseJson(std::string_view text) {
  const CallGuard guard;
  return JsonParser(text).readDocument();
}

}  // namespace scraper
