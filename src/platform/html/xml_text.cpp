#include "platform/html/xml_text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/runtime/call_chain.h"
#include "platform/text/strings.h"

namespace scraper {
namespace {

constexpr std::size_t kIndentStep = 2;
constexpr ByteSet kSpecialInValue("&<>\"");
constexpr ByteSet kSpecialInText("&<>\"'");

struct Layout {
  std::size_t indent = 0;
  bool new_lines = true;
};

void appendReferenceTo(std::string& out, char byte) {
  switch (byte) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    default: out += "&apos;"; break;
  }
}

// The spaces are written even where new lines are off.
void appendBreak(std::string& out, Layout layout) {
  if (layout.new_lines) out += '\n';
  out.append(layout.indent, ' ');
}

void appendAttributes(std::string& out, const AttributeTable& table) {
  for (const Attribute* attribute : inSlotOrder(table)) {
    out.append(" ").append(attribute->key).append("=\"");
    appendEscaped(out, attribute->value, kSpecialInValue, appendReferenceTo);
    out += '"';
  }
}

bool isText(const HtmlNodeRef& node) {
  return node->kind == HtmlNode::Kind::Text;
}

void appendNode(std::string& out, const HtmlNode& node, Layout layout);

void appendChildren(std::string& out, const HtmlNodeList& children, Layout layout) {
  const bool holdsText = std::any_of(children.begin(), children.end(), isText);
  const Layout inner = holdsText ? Layout{layout.indent, false}
                                 : Layout{layout.indent + kIndentStep, layout.new_lines};
  bool afterText = false;
  for (const HtmlNodeRef& child : children) {
    if (child->kind == HtmlNode::Kind::Element && !afterText) appendBreak(out, inner);
    appendNode(out, *child, inner);
    afterText = isText(child);
  }
  if (!holdsText) appendBreak(out, layout);
}

void appendElement(std::string& out, const HtmlNode& element, Layout layout) {
  const CallGuard guard;
  out.append("<").append(element.text);
  if (element.attrs) appendAttributes(out, *element.attrs);
  if (element.children.empty()) {
    out += " />";
    return;
  }
  out += '>';
  appendChildren(out, element.children, layout);
  out.append("</").append(element.text).append(">");
}

void appendNode(std::string& out, const HtmlNode& node, Layout layout) {
  switch (node.kind) {
    case HtmlNode::Kind::Element: appendElement(out, node, layout); break;
    case HtmlNode::Kind::Text:
      appendEscaped(out, node.text, kSpecialInText, appendReferenceTo);
      break;
    case HtmlNode::Kind::Comment:
      out += "<!-- ";
      appendEscaped(out, node.text, kSpecialInText, appendReferenceTo);
      out += " -->";
      break;
    case HtmlNode::Kind::CData: out.append("<![CDATA[").append(node.text).append("]]>"); break;
  }
}

}  // namespace

std::string xmlText(const HtmlNode& node) {
  std::string text;
  appendNode(text, node, Layout{});
  return text;
}

}  // namespace scraper
