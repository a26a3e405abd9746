#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scraper {

// The parts of a URL, or of a reference, that a request needs, each as it was written. User
// information and fragment are never sent, so they are not kept.
struct Url {
  std::string scheme;
  bool has_authority = false;
  std::string host;  // An IPv6 address keeps its brackets.
  std::string port;  // Empty when absent.
  std::string path;
  std::optional<std::string> query;
};

// Splits any text in the generic way of RFC 3986. Nothing is checked or decoded.
Url splitUrl(std::string_view text);

// Where the "Location" value of a response to `previous` leads.
Url resolveLocation(const Url& previous, std::string_view location);

// Whether scheme, host and port are written alike, letter case included.
bool sameOrigin(const Url& a, const Url& b);

bool usesTls(const Url& url);

// The host without the brackets of an IPv6 address.
std::string bareHost(const Url& url);

// The port, or the scheme's default. Fails with ValueError or RangeDefect when it is no port
// number.
std::uint16_t portNumber(const Url& url);

}  // namespace scraper
