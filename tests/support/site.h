#pragma once

#include <string>

#include "support/child_process.h"

namespace scraper {

// The command that runs the real executable against a server on this port of 127.0.0.1, with this
// file as the only CA bundle. The library to preload is the last entry of its environment.
Command scraperCommand(const std::string& port, const std::string& caFile);

}  // namespace scraper
