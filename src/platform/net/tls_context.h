#pragma once

#include <string>
#include <vector>

#include "platform/net/openssl.h"

namespace scraper {

// The settings of every TLS connection: fixed ciphers, and peer verification always on.
class TlsContext {
 public:
  // Trusts the first of the locations that loads. Fails with IOError when none does.
  explicit TlsContext(const std::vector<std::string>& caLocations);

  SSL_CTX* handle() const { return context_.get(); }

 private:
  OpenSslPtr<SSL_CTX> context_;
};

// The context with the system's CA certificates. It is made by the first call that succeeds and
// lives until the process ends.
const TlsContext& sharedTlsContext();

}  // namespace scraper
