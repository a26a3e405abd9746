/*
 * Encodes single code points as UTF-8 and cuts bounded occurrences of one text out of another,
 * working on plain bytes.
 */
#include "platform/text/strings.h"

#include <algorithm>
#include <cstddef>

namespace scraper {
namespace {

constexpr ByteSet kWordBytes = kLetters | kDigits | ByteSet("_") | kNonAscii;

bool isBounded(std::string_view text, std::size_t start, std::size_t end) {
  return (start == 0 || !kWordBytes.contains(text[start - 1])) &&
         (end == text.size() || !kWordBytes.contains(text[end]));
}

}  // namespace

void appendUtf8(std::string& out, char32_t codePoint) {
  // Puts out the marker with six bits of the code point. U+20AC takes the three-byte branch: the
  // shifts 12, 6 and 0 give E2, 82 and AC.
  const auto put = [&](char32_t marker, int shift) {
    out += static_cast<char>(marker | ((codePoint >> shift) & 0x3F));
  };
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
    return;
  }
  if (codePoint < 0x800) {
    put(0xC0, 6);
  } else if (codePoint < 0x10000) {
    put(0xE0, 12);
    put(0x80, 6);
  } else {
    put(0xF0, 18);
    put(0x80, 12);
    put(0x80, 6);
  }
  put(0x80, 0);
}

std::string removeBounded(std::string_view text, std::string_view unwanted) {
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  std::size_t start = text.find(unwanted);
  while (start != std::string_view::npos) {
    const std::size_t end = start + unwanted.size();
    // The neighbours are looked up in the original text, so an earlier removal does not change the
    // outcome.
    if (isBounded(text, start, end)) {
      result += text.substr(copied, start - copied);
      copied = end;
    }
    // A rejected match moves the search on by one byte only, so an overlapping occurrence is still
    // found.
    start = text.find(unwanted, std::max(copied, start + 1));
  }
  result += text.substr(copied);
  return result;
}

}  // namespace scraper
