// Byte classes and letter case, without regard to the locale.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace scraper {

// A set of byte values, meant to be computed at compile time.
class ByteSet {
 public:
  constexpr explicit ByteSet(std::string_view bytes) {
    for (const char byte : bytes) members_[static_cast<unsigned char>(byte)] = true;
  }

  static constexpr ByteSet range(unsigned char first, unsigned char last) {
    ByteSet set("");
    for (std::size_t byte = first; byte <= last; ++byte) set.members_[byte] = true;
    return set;
  }

  constexpr bool contains(char byte) const { return members_[static_cast<unsigned char>(byte)]; }

  constexpr ByteSet operator|(ByteSet other) const {
    for (std::size_t byte = 0; byte < members_.size(); ++byte) {
      if (members_[byte]) other.members_[byte] = true;
    }
    return other;
  }

  constexpr ByteSet operator~() const {
    ByteSet others = *this;
    for (bool& member : others.members_) member = !member;
    return others;
  }

 private:
  std::array<bool, 256> members_{};
};

inline constexpr ByteSet kDigits = ByteSet::range('0', '9');
inline constexpr ByteSet kHexDigits = kDigits | ByteSet("abcdefABCDEF");
inline constexpr ByteSet kLetters = ByteSet::range('a', 'z') | ByteSet::range('A', 'Z');
inline constexpr ByteSet kControls = ByteSet::range(0x00, 0x1F);
inline constexpr ByteSet kNonAscii = ByteSet::range(0x80, 0xFF);
// What separates tokens in HTML and in JSON. Form feed and vertical tab are no blanks.
inline constexpr ByteSet kBlanks(" \t\r\n");

constexpr char toLower(char byte) {
  return 'A' <= byte && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

inline std::string toLower(std::string_view text) {
  std::string lowered(text);
  for (char& byte : lowered) byte = toLower(byte);
  return lowered;
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return toLower(x) == toLower(y); });
}

// Appends the byte's value as two upper-case hexadecimal digits.
inline void appendHex(std::string& out, char byte) {
  constexpr std::string_view kDigitOf = "0123456789ABCDEF";
  const auto value = static_cast<unsigned char>(byte);
  out += kDigitOf[value / 16];
  out += kDigitOf[value % 16];
}

}  // namespace scraper
