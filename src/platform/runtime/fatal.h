// Standard error, and the way out for what cannot be passed to a caller.
#pragma once

#include <string_view>

namespace scraper {

// Unbuffered, and in one write unless the system takes less. Safe to call from a signal handler.
void writeToStandardError(std::string_view text);

// Writes the report, flushes standard output and exits with status 1. Nothing is unwound, cleaned
// up or allocated.
[[noreturn]] void exitAtOnce(std::string_view report);

[[noreturn]] void exitOutOfMemory();

}  // namespace scraper
