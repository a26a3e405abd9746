// Reading an HTTP/1.x response. Nothing here knows of sockets or TLS.
#pragma once

#include <string>

#include "platform/net/buffered_reader.h"
#include "platform/net/header_table.h"
#include "platform/net/url.h"

namespace scraper {

struct Response {
  std::string version;  // "1.1" or "1.0"
  std::string status;   // "200 OK"
  int code = 0;         // from 0 to 599
  HeaderTable headers;
  std::string body;  // as received, but for the chunk framing
};

// Reads one whole response, passing over interim ones. A malformed one fails with ProtocolError,
// or, where a number is at fault, with ValueError, IndexDefect or RangeDefect.
Response readResponse(BufferedReader& reader);

// Whether the server has said that it closes the connection.
bool closesConnection(const Response& response);

bool isRedirect(const Response& response);

// Where a redirect leads that answers a request for `requested`. Fails with ProtocolError when it
// does not say.
Url redirectTarget(const Response& response, const Url& requested);

}  // namespace scraper
