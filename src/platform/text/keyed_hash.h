#pragma once

#include <cstdint>
#include <string_view>

namespace scraper {

// A hash under a key drawn anew for each process, so that a page cannot be written to make its
// names collide. No output may depend on its value.
std::uint64_t keyedHash(std::string_view text);

}  // namespace scraper
