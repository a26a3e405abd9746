/*
 * Opens a library by trying file names in turn and looks up functions in it, ending the process
 * through exitAtOnce when a required one is missing.
 */
#include "platform/runtime/shared_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/runtime/fatal.h"

namespace scraper {
namespace {

void* loadFirst(std::string_view name, std::span<const std::string_view> suffixes) {
  // Serves the failure message only: "libx.so" with the suffixes ".3" and "" gives "libx.so(.3|)".
  std::string pattern(name);
  char separator = '(';
  for (const std::string_view suffix : suffixes) {
    // RTLD_NOW resolves functions at once, so a library that lacks some fails here and the next
    // suffix gets its turn.
    if (void* handle = ::dlopen(std::string(name).append(suffix).c_str(), RTLD_NOW)) return handle;
    pattern.append(1, separator).append(suffix);
    separator = '|';
  }
  exitAtOnce("could not load: " + pattern + ")\n");
}

}  // namespace

SharedLibrary::SharedLibrary(std::string_view name, std::span<const std::string_view> suffixes)
    : handle_(loadFirst(name, suffixes)) {}

void* SharedLibrary::findAddress(const char* name) const {
  return ::dlsym(handle_, name);
}

void* SharedLibrary::requireAddress(const char* name) const {
  void* address = findAddress(name);
  if (address == nullptr) exitAtOnce("could not import: " + std::string(name) + "\n");
  return address;
}

}  // namespace scraper
