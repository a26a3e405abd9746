//   page      = { blanks | text | "&" reference | "<" markup }
//   markup    = name blanks { attribute } ( ">" | "/>" )
//             | "/" name blanks ">"
//             | "!--" ... "-->"  |  "![CDATA[" ... "]]>"  |  "!" ... ">"  |  "?" ... "?>"
//
// After a malformation, reading goes on as content from where it stopped, even inside a tag.
// Unlike in a browser, scripts and styles are markup too. Only the body of a JSON script is not.
#include "platform/html/tokenizer.h"

#include <algorithm>

#include "platform/html/attribute_reader.h"
#include "platform/html/names.h"
#include "platform/html/references.h"
#include "platform/text/strings.h"

namespace scraper {
namespace {

constexpr ByteSet kTextStops("<&");
constexpr ByteSet kAngleBrackets("<>");
constexpr ByteSet kAfterTagName = kBlanks | ByteSet("/>");

bool isJsonScript(std::string_view tag, const AttributeTable& attrs) {
  if (tag != "script") return false;
  const std::string* type = attrs.find("type");
  return type != nullptr && contains(*type, "application/json");
}

bool atScriptEndTag(Cursor cursor) {
  constexpr std::string_view kEndTag = "</script";
  return equalsIgnoringCase(cursor.take(kEndTag.size()), kEndTag) &&
         (cursor.atEnd() || cursor.at(kAfterTagName));
}

std::string_view takeScriptBody(Cursor& cursor) {
  const Cursor start = cursor;
  while (true) {
    cursor.takeUntil("</");
    if (cursor.atEnd() || atScriptEndTag(cursor)) return cursor.since(start);
    cursor.skip("</");
  }
}

}  // namespace

HtmlTokenizer::HtmlTokenizer(std::string_view page) : cursor_(Cursor::overDocument(page)) {
  advance();
}

void HtmlTokenizer::advance() {
  token_.attrs.reset();
  token_.opens_json = false;
  if (pending_) {
    token_.kind = *pending_;  // The end tag of "/>" keeps the name of its start tag.
    pending_.reset();
  } else {
    token_.kind = readToken();
  }
}

HtmlToken::Kind HtmlTokenizer::readToken() {
  Cursor& source = jsonBody_.atEnd() ? cursor_ : jsonBody_;
  if (source.at(kBlanks)) {
    setText(source.takeWhile(kBlanks));
    return Kind::Whitespace;
  }
  if (!jsonBody_.atEnd()) {
    setText(jsonBody_.take(std::string_view::npos));
    return Kind::Text;
  }
  if (cursor_.skip('<')) return readMarkup();
  if (cursor_.skip('&')) return readReferenceToken();
  if (cursor_.atEnd()) return Kind::End;
  setText(cursor_.takeUntil(kTextStops));
  return Kind::Text;
}

HtmlToken::Kind HtmlTokenizer::readReferenceToken() {
  decoded_.clear();
  if (!readReference(cursor_, ReferencePlace::Content, decoded_)) pending_ = Kind::Error;
  token_.text = decoded_;
  return decoded_.empty() ? Kind::Ignored : Kind::Text;
}

HtmlToken::Kind HtmlTokenizer::readMarkup() {
  if (cursor_.at(kNameStart)) return readStartTag();
  if (cursor_.skip('/')) return readEndTag();
  if (cursor_.skip("!--")) {
    setText(takeThrough("-->"));
    return Kind::Comment;
  }
  if (cursor_.skip("![CDATA[")) {
    setText(takeThrough("]]>"));
    return Kind::CData;
  }
  if (cursor_.skip('!')) {
    skipDeclaration();
    return Kind::Ignored;
  }
  if (cursor_.skip('?')) {
    takeThrough("?>");
    return Kind::Ignored;
  }
  token_.text = "<";
  pending_ = Kind::Error;
  return Kind::Text;
}

HtmlToken::Kind HtmlTokenizer::readStartTag() {
  setName(takeName(cursor_));
  cursor_.takeWhile(kBlanks);
  if (cursor_.at(kNameStart)) {
    readAttributeList();
  } else if (!readTagClose()) {
    cursor_.skip('/');
    pending_ = Kind::Error;
  }
  return Kind::StartTag;
}

void HtmlTokenizer::readAttributeList() {
  const bool closed = readAttributesThroughClose();
  const bool selfClosed = pending_ == Kind::EndTag;
  const AttributeTable& attrs = token_.attrs.emplace(attributes_);
  token_.opens_json = closed && !selfClosed && isJsonScript(token_.text, attrs);
  if (token_.opens_json) jsonBody_ = Cursor(takeScriptBody(cursor_));
}

// Gives false when a malformation ends the list before the close. No error token follows then.
bool HtmlTokenizer::readAttributesThroughClose() {
  attributes_.clear();
  do {
    if (cursor_.skip('/') || !readAttribute(cursor_, attributes_)) return false;
  } while (!readTagClose());
  return true;
}

bool HtmlTokenizer::readTagClose() {
  if (!cursor_.skip("/>")) return cursor_.skip('>');
  pending_ = Kind::EndTag;
  return true;
}

HtmlToken::Kind HtmlTokenizer::readEndTag() {
  setName(takeName(cursor_));
  cursor_.takeWhile(kBlanks);
  if (!cursor_.skip('>') || token_.text.empty()) pending_ = Kind::Error;
  return Kind::EndTag;
}

// Gives the text before the terminator, or before the end of the input.
std::string_view HtmlTokenizer::takeThrough(std::string_view terminator) {
  const std::string_view text = cursor_.takeUntil(terminator);
  if (!cursor_.skip(terminator)) pending_ = Kind::Error;
  return text;
}

void HtmlTokenizer::skipDeclaration() {
  for (std::size_t open = 1; open > 0;) {
    cursor_.takeUntil(kAngleBrackets);
    if (cursor_.atEnd()) {
      pending_ = Kind::Error;
      return;
    }
    open = cursor_.takeByte() == '<' ? open + 1 : open - 1;
  }
}

// Turns each CR LF, and each lone CR, into LF.
void HtmlTokenizer::setText(std::string_view text) {
  token_.text = text;
  if (text.find('\r') == std::string_view::npos) return;
  Cursor lines(text);
  decoded_ = lines.takeUntil("\r");
  while (lines.skip('\r')) {
    lines.skip('\n');
    decoded_.append("\n").append(lines.takeUntil("\r"));
  }
  token_.text = decoded_;
}

void HtmlTokenizer::setName(std::string_view name) {
  token_.text = name;
  if (std::all_of(name.begin(), name.end(), [](char byte) { return byte == toLower(byte); }))
    return;
  decoded_ = toLower(name);
  token_.text = decoded_;
}

}  // namespace scraper
