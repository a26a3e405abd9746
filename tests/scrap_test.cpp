#include "scrap.h"

#include <gmock/gmock.h>

#include "platform/html/parser.h"

namespace scraper {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

const std::string kWholeContext = "No html_tag specified, return whole context as string\n";

std::string traceOf(EntryList& entries, std::string_view page) {
  testing::internal::CaptureStdout();
  getEntryFromHtml(entries, *parseHtml(page));
  return testing::internal::GetCapturedStdout();
}

std::string descriptorLine(int index, const Entry& entry) {
  return "descriptor " + std::to_string(index) + " content: " + entryText(entry) + "\n";
}

struct Case {
  Entry entry;
  std::string trace;  // after the descriptor line
  std::vector<std::string> content;
};

void expectExtractions(std::string_view page, std::initializer_list<Case> cases) {
  for (const auto& [entry, trace, content] : cases) {
    SCOPED_TRACE(entry.name);
    EntryList entries = {entry};
    EXPECT_EQ(traceOf(entries, page), descriptorLine(0, entry) + trace);
    EXPECT_EQ(entries[0].content, content);
  }
}

TEST(Entry, TextFormShowsEveryFieldOnOneLine) {
  const Entry entry{"1", "2", "3",
                    "4", "5", "6",
                    "7", "8", {"It's \"new\"\\", "\a\b\t\n\v\f\r\x1B", "\0\x0E\x1F\x7F \xFF"s, ""},
                    true};
  EXPECT_EQ(entryText(entry),
            R"((name: "1", html_tag: "2", html_context_tag: "3", html_context_attrs: "4", )"
            R"(html_context_key: "5", contains_string: "6", aattrs: "7", attrs_key: "8", )"
            R"(content: @["It\'s \"new\"\\", "\a\b\t\n\v\f\r\e", "\x00\x0E\x1F\x7F )"
            "\xFF"
            R"(", ""], getInline: true))");
}

TEST(Entry, MovingLeavesTheEmptyRecord) {
  EntryList entries = {{.name = "a", .content = {"b"}, .getInline = true}, {}};
  const std::string text = entryText(entries[0]);
  entries[1] = std::move(entries[0]);
  const Entry moved = std::move(entries[1]);
  EXPECT_EQ(entryText(moved), text);
  for (const Entry& source : entries) EXPECT_EQ(entryText(source), entryText({}));
}

TEST(Extraction, SelectsContext) {
  const std::string page =
      "<div><div c=xkey>a<div c=Key>b</div></div><div>c</div><div C=key></div>";
  const std::string others = "1\nno attributes on this tag\n0\nc.attrs does not have the key: c\n";
  expectExtractions(
      page, {
                {{.name = "no filter", .html_context_tag = "div", .html_context_key = "unused"},
                 kWholeContext,
                 {"ab", "b", "c", ""}},
                {{.name = "attribute", .html_context_tag = "div", .html_context_attrs = "c"},
                 "4\n2\nc.attrs[key]: xkey\n1\nc.attrs[key]: Key\n" + others + kWholeContext,
                 {"ab", "b"}},
                {{.name = "key",
                  .html_context_tag = "div",
                  .html_context_attrs = "c",
                  .html_context_key = "key"},
                 "4\n2\nc.attrs[key]: xkey\ncontext_key_ MATCH\n"
                 "1\nc.attrs[key]: Key\nkey does NOT match\n" +
                     others + kWholeContext,
                 {"ab"}},
                {{.name = "no candidate", .html_context_tag = "DIV", .html_context_attrs = "c"},
                 "0\n" + kWholeContext,
                 {}},
            });
}

TEST(Extraction, MatchesInsideTheContext) {
  const auto rule = [](const char* name, const char* text, const char* attribute, const char* key) {
    return Entry{name, "li", "ul", "", "", text, attribute, key};
  };
  const std::string first = "found key [class] in : <li class=\"a b\">x1</li>\nvalue: a b\n";
  const std::string second = "found key [class] in : <li class=\"c\">x2</li>\nvalue: c\n";
  expectExtractions(
      "<li class=c>outside</li><ul><li class='a b'>x1</li><li class=c>x2</li><li>x23</li></ul>",
      {
          {rule("attribute value", "", "class", ""), first + second, {"a b", "c"}},
          {rule("attribute and key", "", "class", "c"), first + second + "KEY_MATCH\n", {"x2"}},
          {rule("attribute and text", "2", "class", "unused"),
           first + " and string(innerText): x1\n" + second +
               " and string(innerText): x2\nATTRS MATCH\n",
           {"x2"}},
          {rule("text pattern", "3", "", "unused"),
           " string(innerText): x1\n string(innerText): x2\n string(innerText): x23\n"
           "PATTERN MATCH\n",
           {"x23"}},
          {rule("no rule", "", "", "c"), "", {}},
      });
}

TEST(Extraction, AppendsInListOrderAndStopsAfterAnEmptyTag) {
  const EntryList before = {
      {.html_tag = "p", .html_context_tag = "b", .contains_string = "x", .content = {"old"}},
      {.html_context_tag = "p"},
      {.html_context_tag = "p"}};
  const std::string match = " string(innerText): x\nPATTERN MATCH\n";
  EntryList entries = before;
  EXPECT_EQ(traceOf(entries, "<a><b><b><p>x"), descriptorLine(0, before[0]) + match + match +
                                                   descriptorLine(1, before[1]) + kWholeContext);
  EXPECT_THAT(entries[0].content, ElementsAre("old", "x", "x"));  // once for each nested context
  EXPECT_THAT(entries[2].content, ElementsAre());

  const EntryList copy = getEntryFromHtml(entries, *parseHtml("<a><p>y"));
  ASSERT_EQ(copy.size(), 3U);
  EXPECT_THAT(copy[1].content, ElementsAre("x", "y"));
}

}  // namespace
}  // namespace scraper
