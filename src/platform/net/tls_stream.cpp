#include "platform/net/tls_stream.h"

#include <arpa/inet.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <utility>

#include "platform/runtime/failure.h"

namespace scraper {
namespace {

bool isIpAddress(const std::string& host) {
  if (host.find('\0') != std::string::npos) return false;  // inet_pton would stop there.
  in6_addr address{};
  return ::inet_pton(AF_INET, host.c_str(), &address) == 1 ||
         ::inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

int cappedToInt(std::size_t size) {
  return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

class SigpipeBlock {
 public:
  SigpipeBlock() {
    sigset_t sigpipe;
    ::sigemptyset(&sigpipe);
    ::sigaddset(&sigpipe, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &sigpipe, &previous_);
  }
  ~SigpipeBlock() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;

 private:
  sigset_t previous_{};
};

[[noreturn]] void failWithSystemCall(int result, int errorNumber) {
  const std::string leadIn = "IO error has occurred ";
  if (openSsl().ERR_peek_last_error() != 0) fail(FailureKind::SslError, leadIn + tlsLibraryText());
  failWithOsError(errorNumber,
                  leadIn + (result == 0 ? "because an EOF was observed that violates the protocol"
                                        : "in the BIO layer"));
}

std::string describeErrorClass(int errorClass) {
  switch (errorClass) {
    case SSL_ERROR_ZERO_RETURN:
      return "TLS/SSL connection failed to initiate, socket closed prematurely.";
    case SSL_ERROR_WANT_READ:
    case SSL_ERROR_WANT_WRITE:
    case SSL_ERROR_WANT_CONNECT:
    case SSL_ERROR_WANT_ACCEPT: return "Not enough data on socket.";
    case SSL_ERROR_WANT_X509_LOOKUP: return "Function for x509 lookup has been called.";
    case SSL_ERROR_SSL: return tlsLibraryText();
    default: return "Unknown Error";
  }
}

}  // namespace

TlsStream::TlsStream(const TlsContext& context, Socket socket, const std::string& host)
    : socket_(std::move(socket)), ssl_(openSsl().SSL_new(context.handle())) {
  const CallGuard guard;
  if (!ssl_ || openSsl().SSL_set_fd(ssl_.get(), socket_.descriptor()) != 1) {
    fail(FailureKind::SslError, tlsLibraryText());
  }
  handshake(host);
  try {
    checkCertificate(host);
  } catch (const Failure&) {
    shutDown();
    throw;
  }
}

void TlsStream::handshake(const std::string& host) {
  const CallGuard guard;
  if (!isIpAddress(host)) {
    openSsl().SSL_ctrl(ssl_.get(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                       const_cast<char*>(host.c_str()));
  }
  openSsl().ERR_clear_error();
  errno = 0;
  const int result = openSsl().SSL_connect(ssl_.get());
  if (result <= 0) failWith(diagnose(result));
}

void TlsStream::checkCertificate(const std::string& host) {
  const CallGuard guard;
  auto* const getCertificate = openSsl().findEither<X509*(const SSL*)>("SSL_get1_peer_certificate",
                                                                       "SSL_get_peer_certificate");
  if (getCertificate == nullptr) fail(FailureKind::SslError, "SSL import failed");
  const OpenSslPtr<X509> certificate(getCertificate(ssl_.get()));
  if (!certificate) fail(FailureKind::SslError, "No SSL certificate found.");
  const int result = isIpAddress(host)
                         ? openSsl().X509_check_ip_asc(certificate.get(), host.c_str(), 0)
                         : openSsl().X509_check_host(certificate.get(), host.c_str(), host.size(),
                                                     X509_CHECK_FLAG_ALWAYS_CHECK_SUBJECT, nullptr);
  if (result != 1) fail(FailureKind::SslError, "SSL Certificate check failed.");
}

std::size_t TlsStream::read(std::span<char> buffer) {
  const CallGuard guard;
  errno = 0;
  const int result = openSsl().SSL_read(ssl_.get(), buffer.data(), cappedToInt(buffer.size()));
  if (result > 0) return static_cast<std::size_t>(result);
  // 0 is the end of the stream even when the peer sent no close notification. The diagnosis then
  // marks the connection fatal, for OpenSSL would refuse to send ours.
  const Error error = diagnose(result);
  if (result < 0) failUnlessDisconnected(error);
  return 0;
}

WriteResult TlsStream::write(std::string_view bytes) {
  const CallGuard guard;
  errno = 0;
  const int result = openSsl().SSL_write(ssl_.get(), bytes.data(), cappedToInt(bytes.size()));
  if (result >= 0) return {.written = static_cast<std::size_t>(result)};
  if (isTransient(errno)) return {.retry_error = errno};
  failUnlessDisconnected(diagnose(result));
  return {};
}

void TlsStream::shutDown() {
  const CallGuard guard;
  if (fatal_) return;
  const SigpipeBlock block;
  openSsl().ERR_clear_error();
  errno = 0;
  const int result = openSsl().SSL_shutdown(ssl_.get());
  // The class cannot tell: after the peer's own notification, a reset has SSL_ERROR_ZERO_RETURN.
  if (result < 0 && !isDisconnection(errno)) failWith(diagnose(result));
}

// Must directly follow the call, while errno is still that call's.
TlsStream::Error TlsStream::diagnose(int result) {
  const int errorNumber = errno;
  const int errorClass = openSsl().SSL_get_error(ssl_.get(), result);
  if (errorClass == SSL_ERROR_SSL || errorClass == SSL_ERROR_SYSCALL) fatal_ = true;
  return {result, errorClass, errorNumber};
}

void TlsStream::failUnlessDisconnected(const Error& error) {
  if (error.error_class != SSL_ERROR_SYSCALL || !isDisconnection(error.error_number)) {
    failWith(error);
  }
}

void TlsStream::failWith(const Error& error) {
  if (error.error_class == SSL_ERROR_SYSCALL) failWithSystemCall(error.result, error.error_number);
  fail(FailureKind::SslError, describeErrorClass(error.error_class));
}

}  // namespace scraper
