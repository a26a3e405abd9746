#pragma once

#include <string>
#include <vector>

#include "platform/text/ordered_table.h"

namespace scraper {

// Attribute names, exactly as the page wrote them, and their values.
using AttributeTable = OrderedTable<std::string>;
using Attribute = AttributeTable::Item;

// The attributes in the order in which they are printed, which is not that of the page: it is their
// slot order in a hash table of 64 slots or more. The pointers are valid as long as the table.
std::vector<const Attribute*> inSlotOrder(const AttributeTable& table);

}  // namespace scraper
