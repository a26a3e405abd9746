//   attribute = name blanks [ "=" blanks ( quoted-value | unquoted-value ) ] blanks
#include "platform/html/attribute_reader.h"

#include <string>

#include "platform/html/names.h"
#include "platform/html/references.h"

namespace scraper {
namespace {

constexpr ByteSet kQuotes("\"'");
constexpr ByteSet kQuotedStops = kQuotes | kBlanks | ByteSet("&");
// CR is missing on purpose: it is an ordinary byte of an unquoted value.
constexpr ByteSet kUnquotedStops = kQuotes | ByteSet("\t\n\f <=>`&");

// A run of blanks becomes one space, or nothing at the end of the value.
bool readQuotedValue(Cursor& cursor, std::string& value) {
  const char quote = cursor.takeByte();
  bool wellFormed = true;
  while (true) {
    value += cursor.takeUntil(kQuotedStops);
    const bool afterBlanks = !cursor.takeWhile(kBlanks).empty();
    if (cursor.skip(quote)) return wellFormed;
    if (cursor.atEnd()) return false;
    if (afterBlanks) {
      value += ' ';
    } else if (cursor.skip('&')) {
      if (!readReference(cursor, ReferencePlace::AttributeValue, value)) wellFormed = false;
    } else {
      value += cursor.takeByte();  // the other quote
    }
  }
}

bool readUnquotedValue(Cursor& cursor, std::string& value) {
  bool wellFormed = true;
  while (true) {
    value += cursor.takeUntil(kUnquotedStops);
    if (!cursor.skip('&')) return wellFormed && !value.empty();
    if (!readReference(cursor, ReferencePlace::AttributeValue, value)) wellFormed = false;
  }
}

}  // namespace

bool readAttribute(Cursor& cursor, std::vector<Attribute>& attributes) {
  auto& [name, value] = attributes.emplace_back(takeName(cursor));
  if (name.empty()) return false;

  const bool afterBlanks = !cursor.takeWhile(kBlanks).empty();
  // So `<input disabled/>` is malformed, and `<input disabled />` is not.
  if (!cursor.skip('=')) return afterBlanks || cursor.peek() == '>';

  cursor.takeWhile(kBlanks);
  const bool wellFormed =
      cursor.at(kQuotes) ? readQuotedValue(cursor, value) : readUnquotedValue(cursor, value);
  cursor.takeWhile(kBlanks);
  return wellFormed;
}

}  // namespace scraper
