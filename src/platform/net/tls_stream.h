#pragma once

#include <string>

#include "platform/net/byte_stream.h"
#include "platform/net/socket.h"
#include "platform/net/tls_context.h"

namespace scraper {

// The client side of a TLS connection to a verified peer.
class TlsStream final : public ByteStream {
 public:
  // Runs the handshake, and checks that the certificate is for `host`, a name or a bare address.
  // Fails with SslError or OSError, and the socket is then closed.
  TlsStream(const TlsContext& context, Socket socket, const std::string& host);

  std::size_t read(std::span<char> buffer) override;
  WriteResult write(std::string_view bytes) override;
  // Sends the close notification, without waiting for the peer's, unless the connection is broken.
  void shutDown() override;

 private:
  // The outcome of an OpenSSL call that did not succeed.
  struct Error {
    int result;
    int error_class;  // SSL_ERROR_*
    int error_number;
  };

  void handshake(const std::string& host);
  void checkCertificate(const std::string& host);
  Error diagnose(int result);
  static void failUnlessDisconnected(const Error& error);
  [[noreturn]] static void failWith(const Error& error);

  Socket socket_;
  OpenSslPtr<SSL> ssl_;
  bool fatal_ = false;
};

}  // namespace scraper
