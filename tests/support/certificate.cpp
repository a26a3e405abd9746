#include "support/certificate.h"

#include <stdexcept>

#include "support/child_process.h"

namespace scraper {

Certificate::Certificate(const std::string& names) {
  const Ending ending =
      ChildProcess({{"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                     "ec_paramgen_curve:P-256", "-nodes", "-subj", "/O=Test site", "-addext",
                     "subjectAltName=" + names, "-keyout", keyFile(), "-out", file()}})
          .wait();
  if (ending.status != 0) throw std::runtime_error("cannot make a certificate: " + ending.errors);
}

}  // namespace scraper
