//   url       = [ scheme ":" ] [ "//" authority ] path [ "?" query ] [ "#" fragment ]
//   authority = [ user-information "@" ] host [ ":" port ]
#include "platform/net/url.h"

#include <limits>

#include "platform/net/decimal.h"
#include "platform/runtime/checks.h"
#include "platform/text/cursor.h"
#include "platform/text/strings.h"

namespace scraper {
namespace {

constexpr ByteSet kSchemeBytes = kLetters | kDigits | ByteSet("+-.");
constexpr ByteSet kAuthorityEnds("/?#");
constexpr ByteSet kPathEnds("?#");

// Empty, with the cursor unmoved, when there is none.
std::string_view takeScheme(Cursor& cursor) {
  if (!cursor.at(kLetters)) return {};
  Cursor ahead = cursor;
  const std::string_view scheme = ahead.takeWhile(kSchemeBytes);
  if (!ahead.skip(':')) return {};
  cursor = ahead;
  return scheme;
}

// All of the text when it does not hold the byte.
std::string_view afterLast(std::string_view text, char byte) {
  return text.substr(text.rfind(byte) + 1);
}

void splitAuthority(std::string_view authority, Url& url) {
  Cursor cursor(afterLast(authority, '@'));
  const Cursor start = cursor;
  if (cursor.skip('[')) cursor.takeUntil("]");
  cursor.takeUntil(":");
  url.has_authority = true;
  url.host = cursor.since(start);
  if (cursor.skip(':')) url.port = cursor.rest();
}

// RFC 3986, section 5.2.3.
std::string mergePaths(const Url& base, const std::string& path) {
  if (path.starts_with('/')) return path;
  if (base.path.empty()) return "/" + path;
  return base.path.substr(0, base.path.size() - afterLast(base.path, '/').size()) + path;
}

// RFC 3986, section 5.2.4, for a path that is taken as absolute.
std::string removeDotSegments(std::string_view path) {
  std::string result;
  Cursor cursor(path);
  while (!cursor.atEnd()) {
    cursor.skip('/');
    const std::string_view segment = cursor.takeUntil("/");
    if (segment == ".." && !result.empty()) result.erase(result.rfind('/'));
    if (segment != "." && segment != "..") {
      result.append("/").append(segment);
    } else if (cursor.atEnd()) {
      result += '/';
    }
  }
  return result;
}

// RFC 3986, section 5.2.2, for a reference without a scheme.
Url resolveReference(const Url& base, const Url& reference) {
  Url target = reference.has_authority ? reference : base;
  target.scheme = base.scheme;
  if (reference.has_authority) {
    target.path = removeDotSegments(reference.path);
  } else if (!reference.path.empty()) {
    target.path = removeDotSegments(mergePaths(base, reference.path));
    target.query = reference.query;
  } else if (reference.query) {
    target.query = reference.query;
  }
  return target;
}

}  // namespace

Url splitUrl(std::string_view text) {
  Url url;
  Cursor cursor(text);
  url.scheme = takeScheme(cursor);
  if (cursor.skip("//")) splitAuthority(cursor.takeUntil(kAuthorityEnds), url);
  url.path = cursor.takeUntil(kPathEnds);
  if (cursor.skip('?')) url.query = cursor.takeUntil("#");
  return url;
}

Url resolveLocation(const Url& previous, std::string_view location) {
  Url written = splitUrl(location);
  if (written.scheme.empty()) return resolveReference(previous, written);
  if (!written.host.empty() || written.path.empty()) return written;
  // A scheme and a path but no host, as in "http:/x": only path and query change.
  Url target = previous;
  target.path = written.path;
  target.query = written.query;
  return target;
}

bool sameOrigin(const Url& a, const Url& b) {
  return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

bool usesTls(const Url& url) {
  return equalsIgnoringCase(url.scheme, "https");
}

std::string bareHost(const Url& url) {
  const std::string& host = url.host;
  const bool isIpv6 = host.starts_with('[') && host.ends_with(']') && contains(host, ":");
  return isIpv6 ? host.substr(1, host.size() - 2) : host;
}

std::uint16_t portNumber(const Url& url) {
  if (url.port.empty()) return usesTls(url) ? 443 : 80;
  const std::int64_t port = parseDecimal(url.port);
  checkRange(port, 0, std::numeric_limits<std::uint16_t>::max());
  return static_cast<std::uint16_t>(port);
}

}  // namespace scraper
