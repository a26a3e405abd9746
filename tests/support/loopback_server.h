#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/socket.h"
#include "support/certificate.h"

namespace scraper {

// What the server sends in answer to one request, and what it does next.
struct Reply {
  enum class Then {
    KeepOpen,
    Close,           // with a TLS close notification
    CloseAbruptly,   // without one
    Reset,           // with a TCP reset
    CloseAndReset,   // with both
    SendPlainBytes,  // outside TLS, which the client must take for a corrupt record
  };

  std::string bytes;
  Then then = Then::KeepOpen;
};

// A response with a Content-Length. Each of the headers ends in CR LF.
Reply replyWith(const std::string& status, const std::string& body,
                const std::string& headers = "");

// What the server saw of one connection.
struct Visit {
  std::string server_name;
  std::vector<std::string> offered_ciphers;
  std::vector<std::string> requests;
  bool notified_close = false;
};

// Serves one connection at a time on a free port of 127.0.0.1, answering requests with the replies
// in order. It speaks TLS when it has a certificate, which must outlive it.
class LoopbackServer {
 public:
  LoopbackServer(const Certificate* certificate, std::vector<Reply> replies);
  ~LoopbackServer() { finish(); }

  std::string port() const;
  void waitForFirstRequest() { firstRequest_.get_future().wait(); }
  // Stops listening, and waits for the client to close.
  const std::vector<Visit>& finish();

 private:
  class Peer;

  void serve(Peer& peer, Visit& visit);

  const Certificate* certificate_;
  std::vector<Reply> replies_;
  std::size_t requests_ = 0;
  std::promise<void> firstRequest_;
  std::vector<Visit> visits_;
  Socket listener_;
  std::thread thread_;
};

}  // namespace scraper
