// Extraction of texts from a page tree by a list of descriptors.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/html/node.h"

namespace scraper {

// A boolean that is false once it has been moved from, as a string is then empty.
class Flag {
 public:
  Flag(bool set = false) : set_(set) {}
  Flag(const Flag&) = default;
  Flag(Flag&& other) noexcept : set_(std::exchange(other.set_, false)) {}
  Flag& operator=(Flag other) noexcept {
    set_ = other.set_;
    return *this;
  }
  explicit operator bool() const { return set_; }

 private:
  bool set_;
};

// An element descriptor: where to look, what to look for, and what was found. A plain value; moving
// from it leaves the empty record. Every comparison is case-sensitive.
// NOLINTBEGIN(readability-redundant-member-init): with "{}", an initialiser may omit the field.
struct Entry {
  std::string name{};                  // a label, only printed
  std::string html_tag{};              // to find in the context; empty: take the context's own text
  std::string html_context_tag{};      // the tag of the context elements
  std::string html_context_attrs{};    // if set, an attribute that a context element must carry,
  std::string html_context_key{};      // and a text that its value must contain
  std::string contains_string{};       // if set, a text that a found element's text must contain
  std::string aattrs{};                // if set, an attribute that a found element must carry,
  std::string attrs_key{};             // and a text in its value, unless `contains_string` is set
  std::vector<std::string> content{};  // the results, in the order found
  Flag getInline{};                    // only printed
};
// NOLINTEND(readability-redundant-member-init)

using EntryList = std::vector<Entry>;

// The record on one line: (name: "test", ..., content: @["a", "b"], getInline: false)
std::string entryText(const Entry& entry);

// Applies the descriptors in order, appending to the `content` of each and tracing every step on
// standard output. A descriptor with an empty `html_tag` is the last one applied. Gives a copy of
// the whole list.
EntryList getEntryFromHtml(EntryList& entries, const HtmlNode& root);

}  // namespace scraper
