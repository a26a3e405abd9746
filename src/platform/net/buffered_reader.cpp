/*
 * Serves lines and counted bytes from one shared window, unread_, which fill() renews only once it
 * is empty, so calls of both kinds can be mixed without losing bytes.
 */
#include "platform/net/buffered_reader.h"

namespace scraper {

std::optional<std::string> BufferedReader::readLine() {
  std::string line;
  while (line.size() <= kLongestLine) {
    if (!fill()) return std::nullopt;
    const char byte = unread_.front();
    unread_.remove_prefix(1);
    // After a CR one more byte must arrive before the line is given, to see whether an LF belongs
    // to it. If the stream ends there, the line is dropped.
    if (byte == '\r') {
      if (!fill()) return std::nullopt;
      if (unread_.front() == '\n') unread_.remove_prefix(1);
    }
    if (byte == '\r' || byte == '\n') break;
    line += byte;
  }
  if (line.empty()) line = kEmptyLine;
  return line;
}

bool BufferedReader::readInto(std::string& out, std::size_t count) {
  while (count > 0 && fill()) {
    const std::string_view piece = unread_.substr(0, count);
    out += piece;
    unread_.remove_prefix(piece.size());
    count -= piece.size();
  }
  return count == 0;
}

// Gives whether there is an unread byte, waiting for one if need be.
bool BufferedReader::fill() {
  if (unread_.empty() && !ended_) {
    unread_ = {buffer_.data(), stream_.read(buffer_)};
    ended_ = unread_.empty();
  }
  return !ended_;
}

}  // namespace scraper
