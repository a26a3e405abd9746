#include "platform/html/node.h"

#include "platform/runtime/call_chain.h"

namespace scraper {
namespace {

void appendDescendants(HtmlNodeList& found, const HtmlNode& parent, std::string_view tag) {
  const CallGuard guard;
  for (const HtmlNodeRef& child : parent.children) {
    if (child->kind != HtmlNode::Kind::Element) continue;
    if (child->text == tag) found.push_back(child);
    appendDescendants(found, *child, tag);
  }
}

void appendInnerText(std::string& out, const HtmlNode& node) {
  const CallGuard guard;
  if (node.kind == HtmlNode::Kind::Text) out += node.text;
  for (const HtmlNodeRef& child : node.children) appendInnerText(out, *child);
}

}  // namespace

HtmlNodeList findDescendants(const HtmlNode& start, std::string_view tag) {
  HtmlNodeList found;
  appendDescendants(found, start, tag);
  return found;
}

const std::string* findAttribute(const HtmlNode& node, std::string_view name) {
  return node.attrs ? node.attrs->find(name) : nullptr;
}

std::string innerText(const HtmlNode& node) {
  std::string text;
  appendInnerText(text, node);
  return text;
}

}  // namespace scraper
