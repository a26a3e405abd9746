/*
 * Fetches a URL and follows its redirects, one exchange() for each hop. An exchange keeps the open
 * connection if the origin is the same and replaces it otherwise, then writes the request and
 * reads the response. The connection is given up when the stream has ended or the server announces
 * that it closes.
 */
#include "platform/net/http_client.h"

#include <utility>

#include "platform/net/request.h"
#include "platform/net/socket.h"
#include "platform/net/tls_stream.h"
#include "platform/runtime/failure.h"

namespace scraper {

struct HttpClient::Connection {
  Connection(Url url, std::unique_ptr<ByteStream> opened)
      : origin(std::move(url)), stream(std::move(opened)), reader(*stream) {}

  Url origin;
  // Must stay declared before the reader, which is initialised from it and holds a reference to
  // it.
  std::unique_ptr<ByteStream> stream;
  BufferedReader reader;
};

HttpClient::HttpClient(const TlsContext& tlsContext, HeaderTable headers)
    : tlsContext_(tlsContext), headers_(std::move(headers)) {
  // Set last, so it replaces a user agent among the headers passed in.
  headers_.set("User-Agent", PRODUCT_TOKEN);
}

HttpClient::~HttpClient() = default;

std::string HttpClient::fetch(std::string_view urlText) {
  const CallGuard guard;
  Url url = splitUrl(urlText);
  Response response = exchange(url);
  // The first request is not counted, so at most six go out. If the sixth response is a redirect
  // too, its body is returned.
  for (int followed = 0; followed < kMostRedirects && isRedirect(response); ++followed) {
    url = redirectTarget(response, url);
    response = exchange(url);
  }
  if (response.code >= 400) fail(FailureKind::HttpRequestError, response.status);
  return std::move(response.body);
}

void HttpClient::close() {
  const CallGuard guard;
  // Moving the pointer out leaves connection_ null at once, so the connection is destroyed even if
  // shutDown() fails.
  if (const std::unique_ptr<Connection> closing = std::move(connection_)) {
    closing->stream->shutDown();
  }
}

Response HttpClient::exchange(const Url& url) {
  const CallGuard guard;
  if (url.scheme.empty()) fail(FailureKind::ValueError, "No uri scheme supplied.");
  if (connection_ && !sameOrigin(connection_->origin, url)) close();
  if (!connection_) connection_ = std::make_unique<Connection>(url, connect(url));

  writeAll(*connection_->stream, requestHead(url, headers_));
  Response response;
  withCleanUp([&] { response = readResponse(connection_->reader); },
              [&] {
                // A body that runs to the end of the stream uses up the connection, even if no
                // header said so.
                if (connection_->reader.ended() || closesConnection(response)) close();
              });
  return response;
}

std::unique_ptr<ByteStream> HttpClient::connect(const Url& url) const {
  const CallGuard guard;
  const std::string host = bareHost(url);
  Socket socket = Socket::connectTo(host, portNumber(url));
  if (usesTls(url)) return std::make_unique<TlsStream>(tlsContext_, std::move(socket), host);
  return std::make_unique<Socket>(std::move(socket));
}

}  // namespace scraper
