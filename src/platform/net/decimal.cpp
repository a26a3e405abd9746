/*
 * Converts decimal text by gathering the sign and digits in a copy that from_chars can read:
 * "-1_000" becomes "-1000" and then -1000.
 */
#include "platform/net/decimal.h"

#include <charconv>
#include <string>

#include "platform/runtime/failure.h"
#include "platform/text/cursor.h"

namespace scraper {

std::int64_t parseDecimal(std::string_view text) {
  const CallGuard guard;
  static constexpr ByteSet kDigitsAndUnderscore = kDigits | ByteSet("_");
  Cursor cursor(text);
  // from_chars knows no plus sign, so it is dropped here. Only one sign is consumed: "+-5" fails
  // the digit test below.
  std::string number = !cursor.skip('+') && cursor.skip('-') ? "-" : "";
  const bool startsWithDigit = cursor.at(kDigits);
  number += cursor.takeWhile(kDigitsAndUnderscore);
  if (!startsWithDigit || !cursor.atEnd()) {
    fail(FailureKind::ValueError, "invalid integer: " + std::string(text));
  }
  std::erase(number, '_');
  std::int64_t value = 0;
  if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc()) {
    fail(FailureKind::ValueError, "Parsed integer outside of valid range");
  }
  return value;
}

}  // namespace scraper
