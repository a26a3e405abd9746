// More lenient than RFC 8259:
//
//   between = { blank | "//" ... line-end | "/*" ... "*/" }
//   number  = [ "-" ] digits [ "." digits ] [ ( "e" | "E" ) [ "+" | "-" ] digits ]
//   string  = '"' { any byte | escape } '"'
//
// Every run of digits may be empty, a block comment may be left open, and a backslash that starts
// no escape is an ordinary byte.
#include "platform/json/lexer.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/text/strings.h"

namespace scraper {
namespace {

constexpr ByteSet kLineEnds("\r\n");
constexpr ByteSet kBlankOrCommentStart = kBlanks | ByteSet("/");
constexpr ByteSet kNumberStart = kDigits | ByteSet("-.");
constexpr ByteSet kNameStart = kLetters | ByteSet("_");
constexpr ByteSet kNameBytes = kNameStart | kDigits;
constexpr ByteSet kStringStops("\"\\\r");

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kSurrogatesOfEachKind = 0x400;

bool isSurrogate(char32_t unit, char32_t first) {
  return first <= unit && unit < first + kSurrogatesOfEachKind;
}

// Four hexadecimal digits; the cursor stays where it is if they are not there.
std::optional<char32_t> readCodeUnit(Cursor& cursor) {
  const std::string_view digits = cursor.rest().substr(0, 4);
  std::uint16_t unit = 0;
  const char* const end = std::from_chars(digits.begin(), digits.end(), unit, 16).ptr;
  if (end - digits.begin() != 4) return std::nullopt;
  cursor.take(4);
  return unit;
}

// After "\u". A low surrogate may stand alone, a high one may not.
std::optional<char32_t> readCodePoint(Cursor& cursor) {
  const std::optional<char32_t> high = readCodeUnit(cursor);
  if (!high || !isSurrogate(*high, kFirstHighSurrogate)) return high;
  const std::optional<char32_t> low = cursor.skip("\\u") ? readCodeUnit(cursor) : std::nullopt;
  if (!low || !isSurrogate(*low, kFirstLowSurrogate)) return std::nullopt;
  return 0x10000 + (*high - kFirstHighSurrogate) * kSurrogatesOfEachKind +
         (*low - kFirstLowSurrogate);
}

// What a backslash and this byte stand for; NUL if they are no escape.
char unescaped(char byte) {
  switch (byte) {
    case '"':
    case '\\':
    case '/':
    case '\'': return byte;
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    default: return '\0';
  }
}

// After a backslash. Gives false for an invalid "\u" escape.
bool readEscape(Cursor& cursor, std::string& out) {
  if (cursor.skip('u')) {
    const std::optional<char32_t> codePoint = readCodePoint(cursor);
    if (codePoint) appendUtf8(out, *codePoint);
    return codePoint.has_value();
  }
  if (const char byte = unescaped(cursor.peek()); byte != '\0') {
    cursor.takeByte();
    out += byte;
  } else {
    out += '\\';
  }
  return true;
}

}  // namespace

JsonLexer::JsonLexer(std::string_view text) : start_(Cursor::overDocument(text)), cursor_(start_) {
  advance();
}

TextPosition JsonLexer::position() const {
  Cursor read(cursor_.since(start_));
  for (std::size_t line = 1;; ++line) {
    const std::size_t column = read.takeUntil(kLineEnds).size();
    if (read.atEnd()) return {line, column};
    if (!read.skip("\r\n")) read.takeByte();
  }
}

void JsonLexer::advance() {
  if (cursor_.at(kBlankOrCommentStart)) skipBlanksAndComments();
  token_ = readToken();
}

void JsonLexer::skipBlanksAndComments() {
  while (true) {
    cursor_.takeWhile(kBlanks);
    if (cursor_.skip("//")) {
      cursor_.takeUntil(kLineEnds);
    } else if (cursor_.skip("/*")) {
      cursor_.takeUntil("*/");
      cursor_.skip("*/");
    } else {
      return;
    }
  }
}

JsonToken JsonLexer::readToken() {
  if (cursor_.at(kNumberStart)) return readNumber();
  if (cursor_.at(kNameStart)) return readName();
  switch (cursor_.takeByte()) {
    case '"': return readString();
    case '{': return JsonToken::OpenBrace;
    case '}': return JsonToken::CloseBrace;
    case '[': return JsonToken::OpenBracket;
    case ']': return JsonToken::CloseBracket;
    case ':': return JsonToken::Colon;
    case ',': return JsonToken::Comma;
    case '\0': return JsonToken::End;
    default: return JsonToken::Invalid;
  }
}

JsonToken JsonLexer::readName() {
  const std::string_view name = cursor_.takeWhile(kNameBytes);
  if (name == "true") return JsonToken::True;
  if (name == "false") return JsonToken::False;
  if (name == "null") return JsonToken::Null;
  return JsonToken::Invalid;
}

JsonToken JsonLexer::readNumber() {
  const Cursor start = cursor_;
  const bool negative = cursor_.skip('-');
  const bool hasWholeDigits = !cursor_.takeWhile(kDigits).empty();
  const bool hasPoint = cursor_.skip('.');
  cursor_.takeWhile(kDigits);
  const bool hasExponent = cursor_.skip('e') || cursor_.skip('E');
  if (hasExponent) {
    if (!cursor_.skip('+')) cursor_.skip('-');
    cursor_.takeWhile(kDigits);
  }
  text_ = cursor_.since(start);
  if (hasPoint && !hasWholeDigits) {  // ".5" is recorded as "0.5"
    decoded_ = text_;
    text_ = decoded_.insert(negative ? 1 : 0, "0");
  }
  return hasPoint || hasExponent ? JsonToken::Float : JsonToken::Integer;
}

JsonToken JsonLexer::readString() {
  text_ = cursor_.takeUntil(kStringStops);
  if (cursor_.skip('"')) return JsonToken::String;

  decoded_ = text_;
  bool valid = true;
  while (!cursor_.skip('"')) {
    if (cursor_.atEnd()) return JsonToken::Invalid;
    if (cursor_.takeByte() == '\r') {  // A raw CR LF leaves the CR alone.
      cursor_.skip('\n');
      decoded_ += '\r';
    } else if (!readEscape(cursor_, decoded_)) {
      valid = false;
    }
    decoded_ += cursor_.takeUntil(kStringStops);
  }
  text_ = decoded_;
  return valid ? JsonToken::String : JsonToken::Invalid;
}

}  // namespace scraper
