// Operations on byte strings. None of them checks or assumes an encoding.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/ascii.h"
#include "platform/text/cursor.h"

namespace scraper {

inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Appends the text, calling `appendEscape(out, byte)` in place of each byte that is `special`.
template <typename AppendEscape>
void appendEscaped(std::string& out, std::string_view text, const ByteSet& special,
                   AppendEscape appendEscape) {
  Cursor cursor(text);
  while (true) {
    out += cursor.takeUntil(special);
    if (cursor.atEnd()) return;
    appendEscape(out, cursor.takeByte());
  }
}

// Appends a code point up to U+10FFFF. A surrogate gets three bytes, like its neighbours.
void appendUtf8(std::string& out, char32_t codePoint);

// Gives the text without those occurrences of `unwanted` that touch no word byte on either side.
// Word bytes are ASCII letters and digits, "_" and every byte from 128 up. `unwanted` is not empty.
std::string removeBounded(std::string_view text, std::string_view unwanted);

}  // namespace scraper
