#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/net/byte_stream.h"

namespace scraper {

// A TCP connection.
class Socket final : public ByteStream {
 public:
  // Resolves the host, a name or a bare address, and takes the first address that connects.
  static Socket connectTo(const std::string& host, std::uint16_t port);

  // Takes ownership of the descriptor.
  explicit Socket(int descriptor) : descriptor_(descriptor) {}
  Socket(Socket&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  ~Socket() override;

  int descriptor() const { return descriptor_; }

  std::size_t read(std::span<char> buffer) override;
  WriteResult write(std::string_view bytes) override;

 private:
  int descriptor_;
};

// These errors count as the peer closing.
constexpr bool isDisconnection(int errorNumber) {
  return errorNumber == ECONNRESET || errorNumber == EPIPE || errorNumber == ENETRESET;
}

// A write that meets one of these errors may be repeated.
constexpr bool isTransient(int errorNumber) {
  return errorNumber == EINTR || errorNumber == EAGAIN;
}

}  // namespace scraper
