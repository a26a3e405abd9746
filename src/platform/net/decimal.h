#pragma once

#include <cstdint>
#include <string_view>

namespace scraper {

// Reads the whole text as an optional sign and digits, skipping underscores after a digit. Any
// other text, and a number beyond 64 bits, fails with ValueError.
std::int64_t parseDecimal(std::string_view text);

}  // namespace scraper
