// OpenSSL, loaded at run time. Its headers give types and constants only: the program does not link
// against it, so every call goes through the table below.
#pragma once

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <memory>
#include <string>

#include "platform/runtime/shared_library.h"

namespace scraper {

// The functions that are bound when the libraries are loaded.
struct OpenSsl {
  SharedLibrary libcrypto;
  SharedLibrary libssl;

// Declares a member with the name and the type of the function, and binds it.
#define SCRAPER_BIND(library, function) \
  decltype(&::function) const function = (library).require<decltype(::function)>(#function)

  SCRAPER_BIND(libcrypto, ERR_clear_error);
  SCRAPER_BIND(libcrypto, ERR_error_string);
  SCRAPER_BIND(libcrypto, ERR_peek_last_error);
  SCRAPER_BIND(libcrypto, X509_check_host);
  SCRAPER_BIND(libcrypto, X509_check_ip_asc);
  SCRAPER_BIND(libcrypto, X509_free);
  SCRAPER_BIND(libssl, SSL_CTX_ctrl);
  SCRAPER_BIND(libssl, SSL_CTX_free);
  SCRAPER_BIND(libssl, SSL_CTX_load_verify_locations);
  SCRAPER_BIND(libssl, SSL_CTX_new);
  SCRAPER_BIND(libssl, SSL_CTX_set_cipher_list);
  SCRAPER_BIND(libssl, SSL_CTX_set_verify);
  SCRAPER_BIND(libssl, SSL_connect);
  SCRAPER_BIND(libssl, SSL_ctrl);
  SCRAPER_BIND(libssl, SSL_free);
  SCRAPER_BIND(libssl, SSL_get_error);
  SCRAPER_BIND(libssl, SSL_new);
  SCRAPER_BIND(libssl, SSL_read);
  SCRAPER_BIND(libssl, SSL_set_fd);
  SCRAPER_BIND(libssl, SSL_shutdown);
  SCRAPER_BIND(libssl, SSL_write);

#undef SCRAPER_BIND

  // For a function that changed its name between versions. Null when it has neither.
  template <typename Function>
  Function* findEither(const char* name, const char* formerName) const {
    // A lookup in libssl also searches the libcrypto that it depends on.
    auto* function = libssl.find<Function>(name);
    return function != nullptr ? function : libssl.find<Function>(formerName);
  }
};

// The first call loads and initialises OpenSSL. A library that cannot be loaded, or a missing
// function, ends the process.
const OpenSsl& openSsl();

// Why the last OpenSSL call failed, in OpenSSL's own words. The error stays on its queue.
std::string tlsLibraryText();

struct OpenSslFree {
  void operator()(SSL_CTX* context) const { openSsl().SSL_CTX_free(context); }
  void operator()(SSL* connection) const { openSsl().SSL_free(connection); }
  void operator()(X509* certificate) const { openSsl().X509_free(certificate); }
};

template <typename T>
using OpenSslPtr = std::unique_ptr<T, OpenSslFree>;

}  // namespace scraper
