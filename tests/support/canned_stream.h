#pragma once

#include <algorithm>

#include "platform/net/byte_stream.h"

namespace scraper {

// A peer that sends the bytes, at most `pieceSize` to a read, and then closes.
class CannedStream : public ByteStream {
 public:
  CannedStream(std::string_view bytes, std::size_t pieceSize)
      : bytes_(bytes), pieceSize_(pieceSize) {}

  std::size_t read(std::span<char> buffer) override {
    const std::size_t count = bytes_.copy(buffer.data(), std::min(buffer.size(), pieceSize_));
    bytes_.remove_prefix(count);
    return count;
  }
  WriteResult write(std::string_view bytes) override { return {.written = bytes.size()}; }

 private:
  std::string_view bytes_;
  std::size_t pieceSize_;
};

}  // namespace scraper
