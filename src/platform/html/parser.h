#pragma once

#include <string_view>

#include "platform/html/node.h"

namespace scraper {

// Builds the tree of any bytes, silently repairing malformed markup. The root is a synthetic
// element "document", unless the page has exactly one top-level node, of whatever kind: then it is
// that node. Elements nested close to 1,000 deep run into the call-depth limit.
HtmlNodeRef parseHtml(std::string_view page);

}  // namespace scraper
