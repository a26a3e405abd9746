// Character references: "&#65;", "&#x41;", "&amp;".
#pragma once

#include <string>

#include "platform/text/cursor.h"

namespace scraper {

enum class ReferencePlace { Content, AttributeValue };

// Reads the reference whose "&" the cursor has just passed and appends what it stands for, which
// for an unknown name in content is nothing. An "&" that starts no reference stands for itself, but
// is malformed: the result is then false.
bool readReference(Cursor& cursor, ReferencePlace place, std::string& out);

}  // namespace scraper
