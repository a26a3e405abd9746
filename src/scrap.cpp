/*
 * Collects texts from a page tree, one descriptor at a time. getEntryFromHtml first selects the
 * context elements, then either takes their whole text or searches inside each for elements that
 * match by attribute, by text or by both. Results go into the caller's own entries, so a second
 * run over the same list adds to what the first one found. Trace lines are written between the
 * tests, so reordering the tests changes the output.
 */
#include "scrap.h"

#include <cstddef>
#include <string_view>

#include "platform/html/xml_text.h"
#include "platform/runtime/call_chain.h"
#include "platform/runtime/output.h"
#include "platform/text/strings.h"

namespace scraper {
namespace {

// Bytes from 0x80 up are not in the set, so UTF-8 text passes through unescaped.
constexpr ByteSet kSpecialInQuotes = kControls | ByteSet("\"'\\\x7F");

void appendEscape(std::string& out, char byte) {
  out += '\\';
  switch (byte) {
    case '\a': out += 'a'; break;
    case '\b': out += 'b'; break;
    case '\t': out += 't'; break;
    case '\n': out += 'n'; break;
    case '\v': out += 'v'; break;
    case '\f': out += 'f'; break;
    case '\r': out += 'r'; break;
    case '\x1B': out += 'e'; break;
    case '"':
    case '\'':
    case '\\': out += byte; break;
    // Control bytes without a letter of their own, and DEL, take two digits: 0x01 becomes \x01 and
    // 0x7F becomes \x7F.
    default: out += 'x'; appendHex(out, byte);
  }
}

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  appendEscaped(out, text, kSpecialInQuotes, appendEscape);
  out += '"';
}

// Tests a candidate against the descriptor's context attribute, tracing the outcome.
bool isContext(const Entry& entry, const HtmlNode& candidate) {
  traceLine({std::to_string(candidate.children.size())});
  if (!candidate.attrs) {
    traceLine({"no attributes on this tag"});
    return false;
  }
  const std::string* value = candidate.attrs->find(entry.html_context_attrs);
  if (value == nullptr) {
    traceLine({"c.attrs does not have the key: ", entry.html_context_attrs});
    return false;
  }
  traceLine({"c.attrs[key]: ", *value});
  // An empty key would be found in any value, so this return changes only the trace: no MATCH line
  // is written.
  if (entry.html_context_key.empty()) return true;
  const bool matches = contains(*value, entry.html_context_key);
  traceLine({matches ? "context_key_ MATCH" : "key does NOT match"});
  return matches;
}

HtmlNodeList selectContext(const Entry& entry, const HtmlNode& root) {
  HtmlNodeList candidates = findDescendants(root, entry.html_context_tag);
  // Without an attribute to test, each element with the tag is context, and neither the count nor
  // the candidates are traced.
  if (entry.html_context_attrs.empty()) return candidates;
  traceLine({std::to_string(candidates.size())});
  HtmlNodeList context;
  for (const HtmlNodeRef& candidate : candidates) {
    if (isContext(entry, *candidate)) context.push_back(candidate);
  }
  return context;
}

// Both callers come here only with a non-empty `contains_string`, as an empty one would match
// every text.
void matchText(Entry& entry, const HtmlNode& found, std::string_view label,
               std::string_view matchLine) {
  std::string text = innerText(found);
  traceLine({label, text});
  if (!contains(text, entry.contains_string)) return;
  traceLine({matchLine});
  entry.content.push_back(std::move(text));
}

// The element must carry the attribute; what is stored then depends on the other fields.
// `contains_string` comes first and leaves `attrs_key` untested. With neither set, the result is
// the attribute's value; with `attrs_key` alone, it is the element's text.
void matchAttribute(Entry& entry, const HtmlNode& found) {
  const std::string* value = findAttribute(found, entry.aattrs);
  if (value == nullptr) return;
  traceLine({"found key [", entry.aattrs, "] in : ", xmlText(found)});
  traceLine({"value: ", *value});
  if (!entry.contains_string.empty()) {
    matchText(entry, found, " and string(innerText): ", "ATTRS MATCH");
  } else if (entry.attrs_key.empty()) {
    entry.content.push_back(*value);
  } else if (contains(*value, entry.attrs_key)) {
    traceLine({"KEY_MATCH"});
    entry.content.push_back(innerText(found));
  }
}

// An element that lies in several nested context elements is matched once for each of them.
void matchInside(Entry& entry, const HtmlNode& contextElement) {
  for (const HtmlNodeRef& found : findDescendants(contextElement, entry.html_tag)) {
    if (!entry.aattrs.empty()) {
      matchAttribute(entry, *found);
    } else if (!entry.contains_string.empty()) {
      // An element adds nothing when the descriptor names neither an attribute nor a text.
      matchText(entry, *found, " string(innerText): ", "PATTERN MATCH");
    }
  }
}

}  // namespace

std::string entryText(const Entry& entry) {
  std::string text = "(";
  const auto appendField = [&](std::string_view name, std::string_view value) {
    text.append(name).append(": ");
    appendQuoted(text, value);
    text += ", ";
  };
  appendField("name", entry.name);
  appendField("html_tag", entry.html_tag);
  appendField("html_context_tag", entry.html_context_tag);
  appendField("html_context_attrs", entry.html_context_attrs);
  appendField("html_context_key", entry.html_context_key);
  appendField("contains_string", entry.contains_string);
  appendField("aattrs", entry.aattrs);
  appendField("attrs_key", entry.attrs_key);
  text += "content: @[";
  for (const std::string& item : entry.content) {
    // Compares addresses, not values, so that an item equal to the first still gets its separator.
    if (&item != &entry.content.front()) text += ", ";
    appendQuoted(text, item);
  }
  return text + "], getInline: " + (entry.getInline ? "true" : "false") + ")";
}

EntryList getEntryFromHtml(EntryList& entries, const HtmlNode& root) {
  const CallGuard guard;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    Entry& entry = entries[index];
    // Printed before the matching, so the content shown is what the entry held already.
    traceLine({"descriptor ", std::to_string(index), " content: ", entryText(entry)});
    const HtmlNodeList context = selectContext(entry, root);
    if (entry.html_tag.empty()) {
      traceLine({"No html_tag specified, return whole context as string"});
      for (const HtmlNodeRef& element : context) entry.content.push_back(innerText(*element));
      // Leaves the loop over the descriptors: later ones are neither traced nor applied, but are
      // still part of the copy returned.
      break;
    }
    for (const HtmlNodeRef& element : context) matchInside(entry, *element);
  }
  return entries;
}

}  // namespace scraper
