// Any bytes parse, and every rule of the extraction runs over the tree, without a failure.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/html/parser.h"
#include "platform/html/xml_text.h"
#include "platform/runtime/call_chain.h"
#include "scrap.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  return std::freopen("/dev/null", "w", stdout) != nullptr ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scraper;
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  // The call-depth report is a proper ending, but it would end the fuzzer too.
  constexpr std::ptrdiff_t kMostTags = kCallDepthLimit / 2 - 10;
  if (std::count(page.begin(), page.end(), '<') > kMostTags) return 0;

  const HtmlNodeRef root = parseHtml(page);
  xmlText(*root);
  EntryList entries = {
      {.html_tag = "p", .html_context_tag = "div", .aattrs = "class"},
      {.html_tag = "p", .html_context_tag = "div", .aattrs = "class", .attrs_key = "a"},
      {.html_tag = "p", .html_context_tag = "div", .contains_string = "a", .aattrs = "class"},
      {.html_tag = "li", .html_context_tag = "div", .contains_string = "a"},
      {.html_context_tag = "script", .html_context_attrs = "type", .html_context_key = "json"},
  };
  for (const Entry& entry : getEntryFromHtml(entries, *root)) entryText(entry);
  return 0;
}
