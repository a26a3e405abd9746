#pragma once

#include <string_view>

#include "platform/json/value.h"

namespace scraper {

// Parses a text that holds exactly one value, nested at most 1001 levels deep. Comments, trailing
// commas and short number forms are accepted. Anything else fails with JsonParsingError and a
// message such as "input(1, 6) Error: : expected".
JsonRef parseJson(std::string_view text);

}  // namespace scraper
