#pragma once

#include <string>

#include "platform/html/node.h"

namespace scraper {

// The node as XML, with no line feed before or after. An element without text children puts each
// child element on a line of its own, two spaces deeper; any other keeps its content on the line.
std::string xmlText(const HtmlNode& node);

}  // namespace scraper
