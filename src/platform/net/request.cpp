/*
 * Builds the request text in one string, so that it can be sent with a single writeAll().
 */
#include "platform/net/request.h"

namespace scraper {

std::string requestHead(const Url& url, const HeaderTable& headers) {
  // Supplies a missing leading slash: the path "a" gives "GET /a", and an empty path gives "GET
  // /".
  std::string head = url.path.starts_with('/') ? "GET " : "GET /";
  head += url.path;
  if (url.query && !url.query->empty()) head.append("?").append(*url.query);
  head.append(" HTTP/1.1\r\nHost: ").append(url.host);
  // The port is named only if the URL holds one.
  if (!url.port.empty()) head.append(":").append(url.port);
  head += "\r\nConnection: Keep-Alive\r\n";
  for (const auto& [name, values] : headers.fields()) {
    for (const std::string& value : values) {
      head.append(name).append(": ").append(value).append("\r\n");
    }
  }
  return head + "\r\n";
}

}  // namespace scraper
