#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/text/ascii.h"

namespace scraper {

// A reading position in a text, which must outlive the cursor and every view that it gives.
// No operation reads or moves past the end.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : next_(text.data()), end_(text.data() + text.size()) {}

  // A cursor over a whole document, which starts after a UTF-8 byte-order mark and ends at the
  // first NUL byte.
  static Cursor overDocument(std::string_view text) {
    Cursor cursor(text.substr(0, text.find('\0')));
    cursor.skip("\xEF\xBB\xBF");
    return cursor;
  }

  bool atEnd() const { return next_ == end_; }
  bool at(const ByteSet& set) const { return !atEnd() && set.contains(*next_); }
  // The next byte, or NUL at the end.
  char peek() const { return atEnd() ? '\0' : *next_; }
  std::string_view rest() const { return {next_, end_}; }
  // What has been read since `earlier`, a copy of this cursor, was made.
  std::string_view since(const Cursor& earlier) const { return {earlier.next_, next_}; }

  // These step over what is expected if it comes next, and give whether it did.
  bool skip(char expected) {
    if (atEnd() || *next_ != expected) return false;
    ++next_;
    return true;
  }
  bool skip(std::string_view expected) {
    if (!rest().starts_with(expected)) return false;
    next_ += expected.size();
    return true;
  }

  // The next `count` bytes, or as many as are left.
  std::string_view take(std::size_t count) {
    const std::string_view taken(next_, std::min(count, rest().size()));
    next_ += taken.size();
    return taken;
  }
  char takeByte() { return atEnd() ? '\0' : *next_++; }
  std::string_view takeWhile(const ByteSet& set) { return takeRun(set, true); }
  // These stop before the first of `stops`, or before `stop`, or at the end.
  std::string_view takeUntil(const ByteSet& stops) { return takeRun(stops, false); }
  std::string_view takeUntil(std::string_view stop) { return take(rest().find(stop)); }

 private:
  std::string_view takeRun(const ByteSet& set, bool inSet) {
    const char* const first = next_;
    const char* last = first;
    while (last != end_ && set.contains(*last) == inSet) ++last;
    next_ = last;
    return {first, last};
  }

  const char* next_;
  const char* end_;
};

}  // namespace scraper
