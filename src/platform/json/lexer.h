#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/cursor.h"

namespace scraper {

enum class JsonToken {
  OpenBrace,
  CloseBrace,
  OpenBracket,
  CloseBracket,
  Colon,
  Comma,
  String,
  Integer,
  Float,
  True,
  False,
  Null,
  Invalid,
  End,
};

struct TextPosition {
  std::size_t line;    // from 1
  std::size_t column;  // in bytes, from 0
};

// Splits any bytes into tokens. The text must outlive the lexer.
class JsonLexer {
 public:
  // Stands on the first token.
  explicit JsonLexer(std::string_view text);

  JsonToken token() const { return token_; }
  // The decoded bytes of a string, or the text of a number. Valid until the next advance().
  std::string_view text() const { return text_; }
  // Just past the current token. It is counted from the start, so ask for it only on failure.
  TextPosition position() const;

  void advance();

 private:
  void skipBlanksAndComments();
  JsonToken readToken();
  JsonToken readName();
  JsonToken readNumber();
  JsonToken readString();

  Cursor start_;
  Cursor cursor_;
  JsonToken token_ = JsonToken::End;
  std::string_view text_;
  // Holds the token's text where that differs from the bytes read.
  std::string decoded_;
};

}  // namespace scraper
