/*
 * Walks through candidate paths until a callback accepts one. A location is treated as a bundle or
 * as a directory, and a directory is offered whole before its files are offered singly. Acceptance
 * travels up as true through each level, which ends the search at once.
 */
#include "platform/net/ca_search.h"

#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace scraper {
namespace {

// The S_IFMT bits, symbolic links followed; 0 when there is no such file.
mode_t fileType(const std::string& path) {
  struct stat status = {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

bool isRegularFile(const std::string& path) {
  return fileType(path) == S_IFREG;
}

std::vector<std::string> regularFilesMatching(const std::string& pattern) {
  glob_t matches{};
  // Releases the path list on every way out, including an exception while the vector grows.
  const std::unique_ptr<glob_t, decltype(&::globfree)> owner(&matches, ::globfree);
  std::vector<std::string> files;
  if (::glob(pattern.c_str(), 0, nullptr, &matches) == 0) {
    std::copy_if(matches.gl_pathv, matches.gl_pathv + matches.gl_pathc, std::back_inserter(files),
                 isRegularFile);
  }
  return files;
}

bool offerDirectory(const std::string& directory, const CaOffer& offer) {
  // OpenSSL finds certificates in a directory through file names made of a hash and a number from
  // 0 up. It looks inside only when verifying, so its acceptance proves nothing; without a ".0"
  // file the directory itself is not offered.
  const bool hashed = !regularFilesMatching(directory + "/*.0").empty();
  if (hashed && offer(nullptr, directory.c_str())) return true;
  const std::vector<std::string> files = regularFilesMatching(directory + "/*");
  return std::any_of(files.begin(), files.end(),
                     [&](const std::string& file) { return offer(file.c_str(), nullptr); });
}

bool offerLocation(const std::string& location, const CaOffer& offer) {
  // A directory with such a suffix is passed over: it is no regular file, and offerDirectory() is
  // not reached.
  if (location.ends_with(".pem") || location.ends_with(".crt")) {
    return isRegularFile(location) && offer(location.c_str(), nullptr);
  }
  return fileType(location) == S_IFDIR && offerDirectory(location, offer);
}

}  // namespace

std::vector<std::string> systemCaLocations() {
  return {
      "/etc/ssl/certs/ca-certificates.crt",
      "/etc/ssl/ca-bundle.pem",
      "/etc/pki/tls/certs/ca-bundle.crt",
      "/usr/share/ssl/certs/ca-bundle.crt",
      "/etc/pki/tls/certs",
      "/data/data/com.termux/files/usr/etc/tls/cert.pem",
      "/system/etc/security/cacerts",
  };
}

bool searchCaLocations(const std::vector<std::string>& locations, const CaOffer& offer) {
  return std::any_of(locations.begin(), locations.end(),
                     [&](const std::string& location) { return offerLocation(location, offer); });
}

}  // namespace scraper
