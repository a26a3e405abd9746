#pragma once

#include <vector>

#include "platform/html/attribute_table.h"
#include "platform/text/cursor.h"

namespace scraper {

// Reads one attribute and the blanks after it, and appends it to the list. Gives false when it is
// malformed; what could be read of it, at the least an empty name, is appended even then.
bool readAttribute(Cursor& cursor, std::vector<Attribute>& attributes);

}  // namespace scraper
