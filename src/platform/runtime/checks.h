// Run-time checks of indexes and ranges that depend on outside input.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scraper {

// Fails with IndexDefect unless index < size.
void checkIndex(std::size_t index, std::size_t size);

// Fails with RangeDefect unless lowest <= value <= highest.
void checkRange(std::int64_t value, std::int64_t lowest, std::int64_t highest);

}  // namespace scraper
