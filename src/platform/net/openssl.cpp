#include "platform/net/openssl.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/runtime/fatal.h"

namespace scraper {
namespace {

constexpr auto kVersionSuffixes = std::to_array<std::string_view>(
    {".3", ".1.1", ".1.0.2", ".1.0.1", ".1.0.0", ".0.9.9", ".0.9.8", ".48", ".47", ".46", ".45",
     ".44", ".43", ".41", ".39", ".38", ".10", ""});

// The errors with which an old library meets a server that needs a newer protocol.
constexpr unsigned long kHandshakeFailureAlert = 0x14077410;
constexpr unsigned long kProtocolVersionAlert = 0x1407742E;

void* reallocate(void* block, std::size_t size, const char* /*file*/, int /*line*/) {
  void* const resized = std::realloc(block, size);
  if (resized == nullptr && size > 0) exitOutOfMemory();
  return resized;
}

// Left to itself, OpenSSL would report exhausted memory as a CA bundle that does not load, or the
// like.
void exitWhenMemoryRunsOut(const SharedLibrary& libcrypto) {
  libcrypto.require<decltype(CRYPTO_set_mem_functions)>("CRYPTO_set_mem_functions")(
      [](std::size_t size, const char* file, int line) {
        return reallocate(nullptr, size, file, line);
      },
      reallocate, [](void* block, const char* /*file*/, int /*line*/) { std::free(block); });
}

void initialise(const SharedLibrary& libssl) {
  if (auto* initSsl = libssl.find<decltype(OPENSSL_init_ssl)>("OPENSSL_init_ssl")) {
    // No configuration file, nor the variable that names one, has a say in the TLS settings.
    initSsl(OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_LOAD_SSL_STRINGS |
                OPENSSL_INIT_LOAD_CRYPTO_STRINGS,
            nullptr);
  } else {  // before 1.1.0
    libssl.require<int()>("SSL_library_init")();
    libssl.require<void()>("SSL_load_error_strings")();
  }
}

OpenSsl load() {
  const OpenSsl loaded{{"libcrypto.so", kVersionSuffixes}, {"libssl.so", kVersionSuffixes}};
  exitWhenMemoryRunsOut(loaded.libcrypto);
  initialise(loaded.libssl);
  return loaded;
}

}  // namespace

const OpenSsl& openSsl() {
  static const OpenSsl loaded = load();
  return loaded;
}

std::string tlsLibraryText() {
  const unsigned long code = openSsl().ERR_peek_last_error();
  if (code == 0) return "No error reported.";
  std::array<char, 256> buffer{};  // the size that ERR_error_string asks for
  std::string text = openSsl().ERR_error_string(code, buffer.data());
  if (code != kHandshakeFailureAlert && code != kProtocolVersionAlert) return text;
  return "Please upgrade your OpenSSL library, it does not support the necessary protocols. "
         "OpenSSL error is: " +
         text;
}

}  // namespace scraper
