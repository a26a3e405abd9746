// The compact text form: a value on one line, without blanks. It is for reading, not for a round
// trip: floats keep 16 significant digits, and infinity is written "inf".
#pragma once

#include <string>

#include "platform/json/value.h"

namespace scraper {

void appendCompactText(std::string& out, const JsonValue& value);

std::string compactText(const JsonValue& value);

}  // namespace scraper
