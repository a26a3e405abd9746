#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/net/header_table.h"
#include "platform/net/response.h"
#include "platform/net/tls_context.h"
#include "platform/net/url.h"

namespace scraper {

// An HTTP/1.1 client with at most one connection, which it keeps for as long as it can. It uses no
// proxy and has no time-out.
class HttpClient {
 public:
  static constexpr int kMostRedirects = 5;

  // The context must outlive the client. The headers, and our "user-agent", go with every request.
  HttpClient(const TlsContext& tlsContext, HeaderTable headers);
  ~HttpClient();

  // GETs the URL and gives the body of the final response, which is the first that is no redirect,
  // or else the one after kMostRedirects. A final status from 400 up fails with HttpRequestError.
  std::string fetch(std::string_view urlText);

  // Closes the connection, if one is open. Unlike the destructor it first sends the TLS close
  // notification, which may fail; the connection is closed even then.
  void close();

 private:
  struct Connection;

  Response exchange(const Url& url);
  std::unique_ptr<ByteStream> connect(const Url& url) const;

  const TlsContext& tlsContext_;
  HeaderTable headers_;
  std::unique_ptr<Connection> connection_;
};

}  // namespace scraper
