#pragma once

#include <string>

#include "platform/net/header_table.h"
#include "platform/net/url.h"

namespace scraper {

// A whole GET request: the request line, "Host", "Connection: Keep-Alive", the headers and the
// empty line.
std::string requestHead(const Url& url, const HeaderTable& headers);

}  // namespace scraper
