#pragma once

#include <string>

#include "support/files.h"

namespace scraper {

// A new self-signed certificate. To trust it is to take its file as the CA bundle.
class Certificate {
 public:
  // The names are alternative names in OpenSSL's notation: "DNS:localhost,IP:127.0.0.1".
  explicit Certificate(const std::string& names);

  std::string file() const { return folder_.pathOf("certificate.pem"); }
  std::string keyFile() const { return folder_.pathOf("key.pem"); }

 private:
  TemporaryFolder folder_;
};

}  // namespace scraper
