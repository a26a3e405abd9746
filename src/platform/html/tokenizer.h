#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/html/attribute_table.h"
#include "platform/text/cursor.h"

namespace scraper {

struct HtmlToken {
  enum class Kind {
    Text,        // a run of text, or one character reference
    Whitespace,  // the blanks at the start of a run of text
    Comment,
    CData,
    StartTag,
    EndTag,
    Ignored,  // a declaration, a processing instruction or an unknown named reference
    Error,    // follows a malformed token
    End,
  };

  Kind kind = Kind::End;
  // The lower-cased name of a tag, or the decoded text of a text, comment or CDATA section.
  std::string_view text;
  // Of a start tag that has an attribute list.
  std::optional<AttributeTable> attrs;
  // Of a start tag: this is a JSON script tag, and its body comes as plain text.
  bool opens_json = false;
};

// Splits any bytes into tokens. The page must outlive the tokenizer.
class HtmlTokenizer {
 public:
  // Stands on the first token.
  explicit HtmlTokenizer(std::string_view page);

  // Its text is valid until the next advance(). The caller may move the attributes out.
  HtmlToken& current() { return token_; }
  void advance();

 private:
  using Kind = HtmlToken::Kind;

  Kind readToken();
  Kind readReferenceToken();
  Kind readMarkup();
  Kind readStartTag();
  void readAttributeList();
  bool readAttributesThroughClose();
  bool readTagClose();
  Kind readEndTag();
  std::string_view takeThrough(std::string_view terminator);
  void skipDeclaration();
  void setText(std::string_view text);
  void setName(std::string_view name);

  Cursor cursor_;
  HtmlToken token_;
  // A token that consumes no input and comes before any other: an error, or the end tag of "/>".
  std::optional<Kind> pending_;
  // What has not yet been delivered of a JSON script's body. `cursor_` stands behind it.
  Cursor jsonBody_{""};
  // Holds the token's text where that differs from the page's bytes.
  std::string decoded_;
  std::vector<Attribute> attributes_;
};

}  // namespace scraper
