#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/byte_stream.h"

namespace scraper {

// Lines and counted bytes from a stream, which must outlive the reader.
class BufferedReader {
 public:
  // What readLine() gives for a line without characters. Failure messages quote it so.
  static constexpr std::string_view kEmptyLine = "\r\n";
  static constexpr std::size_t kLongestLine = 1'000'000;

  explicit BufferedReader(ByteStream& stream) : stream_(stream) {}
  BufferedReader(const BufferedReader&) = delete;
  BufferedReader& operator=(const BufferedReader&) = delete;

  // The next line without its ending, which is CR LF, LF or a lone CR; nothing when the stream ends
  // first. A line is cut one byte past kLongestLine, and its rest is the next line.
  std::optional<std::string> readLine();

  // Appends the next `count` bytes, or as many as come before the end of the stream, and gives
  // whether all came. Memory is taken only for those that arrive.
  bool readInto(std::string& out, std::size_t count);

  // Whether a read has met the end of the stream.
  bool ended() const { return ended_; }

 private:
  bool fill();

  ByteStream& stream_;
  std::array<char, 4000> buffer_{};
  std::string_view unread_;
  bool ended_ = false;
};

}  // namespace scraper
