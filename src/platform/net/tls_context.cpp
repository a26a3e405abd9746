/*
 * Sets up a TLS context with a narrow choice of ciphers, peer verification and the first CA source
 * that OpenSSL accepts. Functions that differ between library versions are looked up by name at
 * run time, and the reported version decides which cipher calls are made. A step that is refused
 * fails the constructor, so callers get a fully configured context or none.
 */
#include "platform/net/tls_context.h"

#include "platform/net/ca_search.h"
#include "platform/runtime/failure.h"

namespace scraper {
namespace {

// Narrower than OpenSSL's default: forward secrecy and authenticated encryption only.
constexpr const char* kTls13Suites =
    "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256";
// OpenSSL skips names that it does not know in this list, so the TLS 1.3 names may stand here even
// where setTls13Suites() has to set them.
constexpr const char* kCipherList =
    "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256:"
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
    "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
    "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305:"
    "DHE-RSA-AES128-GCM-SHA256:DHE-RSA-AES256-GCM-SHA384";

constexpr unsigned long kVersion110 = 0x10100000;
constexpr unsigned long kVersion111 = 0x10101000;
constexpr unsigned long kLibreSslVersion = 0x20000000;  // the same for all its releases
constexpr int kCtrlSetEcdhAuto = 94;                    // no longer in the headers

// Fits only calls that report success as exactly 1.
void requireAccepted(long result) {
  if (result != 1) fail(FailureKind::SslError, tlsLibraryText());
}

OpenSslPtr<SSL_CTX> newContext() {
  // Version 1.1.0 renamed the function. Under either name it negotiates the highest protocol
  // version that both sides support.
  auto* const getMethod = openSsl().findEither<const SSL_METHOD*()>("TLS_method", "SSLv23_method");
  if (getMethod == nullptr) {
    fail(FailureKind::LibraryError, "Could not load TLS_method nor SSLv23_method");
  }
  const SSL_METHOD* const method = getMethod();
  // A null method skips the creation, so both failures end in the check below.
  OpenSslPtr<SSL_CTX> context(method != nullptr ? openSsl().SSL_CTX_new(method) : nullptr);
  if (!context) fail(FailureKind::SslError, "Failed to create TLS context");
  return context;
}

unsigned long libraryVersion() {
  auto* const getVersion = openSsl().findEither<unsigned long()>("OpenSSL_version_num", "SSLeay");
  // Zero counts as older than 1.1.0 in setCiphers().
  return getVersion != nullptr ? getVersion() : 0;
}

void setTls13Suites(SSL_CTX* context) {
  const std::string name = "SSL_CTX_set_ciphersuites";
  auto* const setSuites = openSsl().libssl.find<int(SSL_CTX*, const char*)>(name.c_str());
  if (setSuites == nullptr) fail(FailureKind::LibraryError, "could not find symbol: " + name);
  requireAccepted(setSuites(context, kTls13Suites));
}

void setCiphers(SSL_CTX* context) {
  requireAccepted(openSsl().SSL_CTX_set_cipher_list(context, kCipherList));
  const unsigned long version = libraryVersion();
  // LibreSSL's number is above kVersion111, so it must be singled out before the second test.
  // OpenSSL 1.1.0 takes neither branch: it selects curves by itself and has no TLS 1.3. Versions
  // 3.x, from 0x30000000 up, take the second.
  if (version < kVersion110 || version == kLibreSslVersion) {
    requireAccepted(openSsl().SSL_CTX_ctrl(context, kCtrlSetEcdhAuto, 1, nullptr));
  } else if (version >= kVersion111) {
    setTls13Suites(context);
  }
}

}  // namespace

TlsContext::TlsContext(const std::vector<std::string>& caLocations) : context_(newContext()) {
  setCiphers(handle());
  // Makes the handshake fail if the server's certificate chain does not verify. The host name is
  // no part of this check.
  openSsl().SSL_CTX_set_verify(handle(), SSL_VERIFY_PEER, nullptr);
  // Lets a blocking SSL_read() carry on after a handshake record instead of returning to be called
  // again.
  openSsl().SSL_CTX_ctrl(handle(), SSL_CTRL_MODE, SSL_MODE_AUTO_RETRY, nullptr);
  const bool found = searchCaLocations(caLocations, [&](const char* file, const char* directory) {
    return openSsl().SSL_CTX_load_verify_locations(handle(), file, directory) == 1;
  });
  if (!found) fail(FailureKind::IOError, "No SSL/TLS CA certificates found.");
}

// The context is built on the first call, once even if threads race for it. If the constructor
// fails, the next call tries again.
const TlsContext& sharedTlsContext() {
  const CallGuard guard;
  // Not thread_local: glibc allocates to register such a destructor, and aborts if it cannot.
  static const TlsContext context(systemCaLocations());
  return context;
}

}  // namespace scraper
