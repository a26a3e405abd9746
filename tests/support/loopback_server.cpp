#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <csignal>
#include <memory>
#include <stdexcept>
#include <utility>

namespace scraper {
namespace {

Socket listenOnFreePort() {
  Socket listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listener.descriptor(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener.descriptor(), SOMAXCONN) != 0) {
    throw std::runtime_error("cannot listen on loopback");
  }
  return listener;
}

}  // namespace

// The server's end of one connection. It runs on a second thread, so it does its own reads and
// writes: those of Socket use the call chain.
class LoopbackServer::Peer {
 public:
  Peer(int descriptor, const Certificate* certificate) : socket_(descriptor) {
    const int on = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (certificate == nullptr) return;
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(
        SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    SSL_CTX_use_certificate_chain_file(context.get(), certificate->file().c_str());
    SSL_CTX_use_PrivateKey_file(context.get(), certificate->keyFile().c_str(), SSL_FILETYPE_PEM);
    ssl_.reset(SSL_new(context.get()));
    SSL_set_fd(ssl_.get(), descriptor);
    SSL_accept(ssl_.get());
  }

  std::string serverName() const {
    const char* name = ssl_ ? SSL_get_servername(ssl_.get(), TLSEXT_NAMETYPE_host_name) : nullptr;
    return name != nullptr ? name : "";
  }

  std::vector<std::string> offeredCiphers() const {
    const STACK_OF(SSL_CIPHER)* ciphers = ssl_ ? SSL_get_client_ciphers(ssl_.get()) : nullptr;
    std::vector<std::string> names;
    if (ciphers == nullptr) return names;
    for (int i = 0; i < sk_SSL_CIPHER_num(ciphers); ++i) {
      names.emplace_back(SSL_CIPHER_get_name(sk_SSL_CIPHER_value(ciphers, i)));
    }
    return names;
  }

  bool notifiedClose() const {
    return ssl_ && (SSL_get_shutdown(ssl_.get()) & SSL_RECEIVED_SHUTDOWN) != 0;
  }

  // Empty when the client closes instead.
  std::string readRequest() {
    std::string request;
    while (!request.ends_with("\r\n\r\n")) {
      char byte = 0;
      const ssize_t count =
          ssl_ ? SSL_read(ssl_.get(), &byte, 1) : ::recv(socket_.descriptor(), &byte, 1, 0);
      if (count != 1) return "";
      request += byte;
    }
    return request;
  }

  void send(const Reply& reply) {
    if (ssl_) {
      SSL_write(ssl_.get(), reply.bytes.data(), static_cast<int>(reply.bytes.size()));
    } else {
      sendPlain(reply.bytes);
    }
    using enum Reply::Then;
    if (ssl_ && (reply.then == Close || reply.then == CloseAndReset)) SSL_shutdown(ssl_.get());
    if (reply.then == SendPlainBytes) sendPlain("plain bytes");
    if (reply.then == Reset || reply.then == CloseAndReset) {
      const linger atOnce{1, 0};
      ::setsockopt(socket_.descriptor(), SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
    }
  }

 private:
  void sendPlain(std::string_view bytes) const {
    ::send(socket_.descriptor(), bytes.data(), bytes.size(), 0);
  }

  Socket socket_;
  std::unique_ptr<SSL, decltype(&SSL_free)> ssl_{nullptr, SSL_free};
};

Reply replyWith(const std::string& status, const std::string& body, const std::string& headers) {
  return {"HTTP/1.1 " + status + "\r\n" + headers +
          "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body};
}

LoopbackServer::LoopbackServer(const Certificate* certificate, std::vector<Reply> replies)
    : certificate_(certificate), replies_(std::move(replies)), listener_(listenOnFreePort()) {
  std::signal(SIGPIPE, SIG_IGN);
  thread_ = std::thread([this] {
    while (true) {
      const int descriptor = ::accept4(listener_.descriptor(), nullptr, nullptr, SOCK_CLOEXEC);
      if (descriptor < 0) return;
      Peer peer(descriptor, certificate_);
      serve(peer, visits_.emplace_back());
    }
  });
}

std::string LoopbackServer::port() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  ::getsockname(listener_.descriptor(), reinterpret_cast<sockaddr*>(&address), &size);
  return std::to_string(ntohs(address.sin_port));
}

const std::vector<Visit>& LoopbackServer::finish() {
  ::shutdown(listener_.descriptor(), SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
  return visits_;
}

void LoopbackServer::serve(Peer& peer, Visit& visit) {
  visit.server_name = peer.serverName();
  visit.offered_ciphers = peer.offeredCiphers();
  for (std::string request; !(request = peer.readRequest()).empty();) {
    visit.requests.push_back(request);
    if (requests_ == 0) firstRequest_.set_value();
    if (requests_ == replies_.size()) return;
    const Reply& reply = replies_[requests_++];
    peer.send(reply);
    if (reply.then != Reply::Then::KeepOpen) return;
  }
  visit.notified_close = peer.notifiedClose();
}

}  // namespace scraper
