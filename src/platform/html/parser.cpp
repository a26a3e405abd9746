//   document = { node | end-tag }
//   node     = text | comment | CDATA | element
//   element  = void-start-tag [ its-end-tag ] | start-tag content
//   content  = { node }, up to its end tag, a start tag that closes it, or any other end tag
//
// These are not a browser's rules: no element is ever implied or moved.
#include "platform/html/parser.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <tuple>
#include <utility>

#include "platform/html/tokenizer.h"
#include "platform/runtime/call_chain.h"

namespace scraper {
namespace {

using TokenKind = HtmlToken::Kind;

// `input` is missing on purpose: it holds what follows it until something closes it.
constexpr auto kVoidTags =
    std::to_array<std::string_view>({"area", "base", "basefont", "br", "col", "frame", "hr", "img",
                                     "isindex", "link", "meta", "param", "source", "wbr"});

// The start tags before which an open element ends.
constexpr auto kEndParagraph =
    std::to_array<std::string_view>({"li", "p", "dt", "dd", "input", "option"});
constexpr auto kEndListItem =
    std::to_array<std::string_view>({"li", "dt", "dd", "input", "option"});
constexpr auto kEndCell = std::to_array<std::string_view>({"tr", "td", "th", "tfoot", "thead"});
constexpr auto kEndOptionGroup = std::to_array<std::string_view>({"option", "optgroup"});

template <std::size_t Size>
bool isOneOf(std::string_view tag, const std::array<std::string_view, Size>& list) {
  return std::apply([&](auto... listed) { return ((tag == listed) || ...); }, list);
}

bool endsBefore(std::string_view open, std::string_view next) {
  if (open == "p" || open == "input" || open == "option") return isOneOf(next, kEndParagraph);
  if (open == "dd" || open == "dt" || open == "li") return isOneOf(next, kEndListItem);
  if (open == "td" || open == "th") return isOneOf(next, kEndCell);
  if (open == "tr") return next == "tr";
  return open == "optgroup" && isOneOf(next, kEndOptionGroup);
}

class TreeBuilder {
 public:
  explicit TreeBuilder(std::string_view page) : tokens_(page) {}

  HtmlNodeRef readDocument() {
    while (token().kind != TokenKind::End) readNode();
    if (nodes_.size() == 1) return nodes_.front();
    return HtmlNodeRef::make(HtmlNode::Kind::Element, "document", std::nullopt, takeNodesFrom(0));
  }

 private:
  HtmlToken& token() { return tokens_.current(); }

  bool atEndTagOf(std::string_view tag) {
    return token().kind == TokenKind::EndTag && token().text == tag;
  }

  // Consumes at least one token, and adds a node to `nodes_` if the token makes one.
  void readNode() {
    switch (token().kind) {
      case TokenKind::StartTag: return readElement();
      case TokenKind::Text:
      case TokenKind::Whitespace: return readLeaf(HtmlNode::Kind::Text);
      case TokenKind::Comment: return readLeaf(HtmlNode::Kind::Comment);
      case TokenKind::CData: return readLeaf(HtmlNode::Kind::CData);
      default: return tokens_.advance();
    }
  }

  void readLeaf(HtmlNode::Kind kind) {
    nodes_.push_back(HtmlNodeRef::make(kind, std::string(token().text)));
    tokens_.advance();
  }

  void readElement() {
    const CallGuard guard;
    std::string tag(token().text);
    std::optional<AttributeTable> attrs = std::move(token().attrs);
    tokens_.advance();
    const std::size_t firstChild = nodes_.size();
    if (!isOneOf(tag, kVoidTags)) {
      readContent(tag);
    } else if (atEndTagOf(tag)) {
      tokens_.advance();
    }
    nodes_.push_back(HtmlNodeRef::make(HtmlNode::Kind::Element, std::move(tag), std::move(attrs),
                                       takeNodesFrom(firstChild)));
  }

  void readContent(std::string_view tag) {
    const CallGuard guard;
    while (token().kind != TokenKind::End) {
      if (token().kind == TokenKind::EndTag) return readElementEnd(tag);
      if (token().kind == TokenKind::StartTag && endsBefore(tag, token().text)) return;
      readNode();
    }
  }

  // Any end tag ends the element. After one that names another element, the recovery passes over
  // whitespace and foreign end tags, and then drops the next token, even if that is text or a start
  // tag. Only a JSON script tag is spared.
  void readElementEnd(std::string_view tag) {
    while (token().kind == TokenKind::Whitespace ||
           (token().kind == TokenKind::EndTag && token().text != tag)) {
      tokens_.advance();
    }
    if (!token().opens_json) tokens_.advance();
  }

  HtmlNodeList takeNodesFrom(std::size_t first) {
    const auto start = nodes_.begin() + static_cast<std::ptrdiff_t>(first);
    HtmlNodeList taken(std::make_move_iterator(start), std::make_move_iterator(nodes_.end()));
    nodes_.erase(start, nodes_.end());
    return taken;
  }

  HtmlTokenizer tokens_;
  // The finished children of all open elements, outermost first. Gathering them here lets each
  // element allocate its own list once, at its final size.
  HtmlNodeList nodes_;
};

}  // namespace

HtmlNodeRef parseHtml(std::string_view page) {
  const CallGuard guard;
  return TreeBuilder(page).readDocument();
}

}  // namespace scraper
