// Names of tags, attributes and character references.
#pragma once

#include <string_view>

#include "platform/text/cursor.h"

namespace scraper {

inline constexpr ByteSet kNameStart = kLetters | ByteSet("_:") | kNonAscii;
inline constexpr ByteSet kNameBytes = kNameStart | kDigits | ByteSet("-.");

// Empty, with the cursor unmoved, when no name starts here.
inline std::string_view takeName(Cursor& cursor) {
  return cursor.at(kNameStart) ? cursor.takeWhile(kNameBytes) : std::string_view();
}

}  // namespace scraper
