// The page tree. Nothing changes a node once it is made, and no node refers to its parent.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/html/attribute_table.h"
#include "platform/runtime/ref_ptr.h"

namespace scraper {

struct HtmlNode;
using HtmlNodeRef = RefPtr<HtmlNode>;
using HtmlNodeList = std::vector<HtmlNodeRef>;

// NOLINTBEGIN(readability-redundant-member-init): with "{}", an initialiser may omit the field.
struct HtmlNode {
  enum class Kind { Element, Text, Comment, CData };

  Kind kind;
  // The lower-cased tag of an element; the text of any other node.
  std::string text;
  // Absent unless this is an element that was written with attributes.
  std::optional<AttributeTable> attrs{};
  HtmlNodeList children{};
};
// NOLINTEND(readability-redundant-member-init)

// Every element below `start` with exactly this tag, in document order, nested matches included.
HtmlNodeList findDescendants(const HtmlNode& start, std::string_view tag);

// The value of the attribute with exactly this name, or null.
const std::string* findAttribute(const HtmlNode& node, std::string_view name);

// The texts of all text nodes at or below the node, joined. Comments and CDATA add nothing.
std::string innerText(const HtmlNode& node);

}  // namespace scraper
