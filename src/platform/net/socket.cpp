/*
 * Carries a ByteStream over the system's TCP calls. Connecting resolves the host and tries its
 * addresses in the order given. Reads and writes report a lost peer as an ordinary result, a write
 * hands a transient error back for writeAll() to repeat, and other errors fail.
 */
#include "platform/net/socket.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "platform/runtime/failure.h"

namespace scraper {
namespace {

using AddressList = std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)>;

AddressList resolve(const std::string& host, std::uint16_t port) {
  const CallGuard guard;
  addrinfo hints{};
  // Asks for IPv4 and IPv6 alike. Fixing the type and protocol below keeps an address from being
  // listed once per socket type.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* first = nullptr;
  errno = 0;  // The resolver seldom sets it, and a stale number would mislead.
  const int status = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &first);
  const int errorNumber = errno;
  if (status != 0) failWithOsError(errorNumber, ::gai_strerror(status));
  return {first, ::freeaddrinfo};
}

}  // namespace

Socket Socket::connectTo(const std::string& host, std::uint16_t port) {
  const CallGuard guard;
  const AddressList addresses = resolve(host, port);
  int lastError = 0;
  for (const addrinfo* address = addresses.get(); address != nullptr; address = address->ai_next) {
    if (address->ai_family != AF_INET && address->ai_family != AF_INET6) continue;
    Socket socket(::socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP));
    if (socket.descriptor_ < 0) failWithOsError(errno);
    if (::connect(socket.descriptor_, address->ai_addr, address->ai_addrlen) == 0) return socket;
    // Saved before the socket goes out of scope, since its close() may change errno. A later
    // failure overwrites it, so the last one is reported.
    lastError = errno;
  }
  // Zero means that no connection was tried, because the list held no IPv4 or IPv6 address.
  if (lastError != 0) failWithOsError(lastError);
  fail(FailureKind::IOError, "Couldn't resolve address: " + host);
}

Socket::~Socket() {
  // A moved-from socket holds -1, so the descriptor is closed once, by its last owner.
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::size_t Socket::read(std::span<char> buffer) {
  const CallGuard guard;
  const ssize_t count = ::recv(descriptor_, buffer.data(), buffer.size(), 0);
  if (count >= 0) return static_cast<std::size_t>(count);
  if (!isDisconnection(errno)) failWithOsError(errno);
  return 0;
}

WriteResult Socket::write(std::string_view bytes) {
  const CallGuard guard;
  // Without MSG_NOSIGNAL, writing to a closed peer would raise SIGPIPE, which ends the process by
  // default. With it the call gives EPIPE, a disconnection.
  const ssize_t count = ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  if (count >= 0) return {.written = static_cast<std::size_t>(count)};
  if (isTransient(errno)) return {.retry_error = errno};
  if (!isDisconnection(errno)) failWithOsError(errno);
  // Zero in both fields tells writeAll() to stop without an error.
  return {};
}

}  // namespace scraper
