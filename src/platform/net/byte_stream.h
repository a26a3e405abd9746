// The seam between HTTP and what carries it.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace scraper {

struct WriteResult {
  std::size_t written = 0;
  // When nothing was written: the errno of an interrupted or blocked write, which may be repeated,
  // or 0 when the peer is gone.
  int retry_error = 0;
};

// An open connection, which its destructor closes. Every operation blocks, without a time-out.
class ByteStream {
 public:
  virtual ~ByteStream() = default;

  // Gives the number of bytes read, which is 0 when the peer has closed or is gone.
  virtual std::size_t read(std::span<char> buffer) = 0;
  virtual WriteResult write(std::string_view bytes) = 0;
  // Takes leave of the peer, where the protocol has a way to. Nothing may follow it.
  virtual void shutDown() {}
};

// Writes all the bytes, unless the peer is gone: that is left for the next read to find. Fails with
// OSError at the 101st write that is interrupted or blocked.
void writeAll(ByteStream& stream, std::string_view bytes);

}  // namespace scraper
