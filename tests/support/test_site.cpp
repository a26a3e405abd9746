// Preloaded into the unchanged program, this library leads it to a site on loopback:
//   TEST_SITE_PORT  every host is 127.0.0.1, and port 443 is this port
//   TEST_SITE_CA    this file stands in for the system's CA bundle; other CA locations are hidden
#include <dlfcn.h>
#include <netdb.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

template <typename Function>
Function* original(const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

const char* redirected(const char* path) {
  const std::string_view name = path;
  if (name == "/etc/ssl/certs/ca-certificates.crt") return std::getenv("TEST_SITE_CA");
  for (const char* root :
       {"/etc/ssl/", "/etc/pki/", "/usr/share/ssl/", "/data/data/", "/system/"}) {
    if (name.starts_with(root)) return "";
  }
  return path;
}

}  // namespace

// The system's headers give these parameters reserved names.
// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
extern "C" {

int getaddrinfo(const char* /*host*/, const char* port, const addrinfo* hints, addrinfo** result) {
  if (std::string_view(port) == "443") port = std::getenv("TEST_SITE_PORT");
  return original<decltype(getaddrinfo)>("getaddrinfo")("127.0.0.1", port, hints, result);
}

int stat(const char* path, struct stat* status) noexcept {
  return original<int(const char*, struct stat*)>("stat")(redirected(path), status);
}

FILE* fopen(const char* path, const char* mode) {
  return original<FILE*(const char*, const char*)>("fopen")(redirected(path), mode);
}

FILE* fopen64(const char* path, const char* mode) {
  return original<FILE*(const char*, const char*)>("fopen64")(redirected(path), mode);
}
}
// NOLINTEND(readability-inconsistent-declaration-parameter-name)
