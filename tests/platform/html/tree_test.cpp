/*
 * Checks what can be done with a parsed page: searching for elements, collecting text, writing XML
 * and listing attributes in slot order. Every tree comes from parseHtml, so a change in the parser
 * can fail these tests too. The slot order tests build a start tag from a list of names and read
 * back the order in which the attribute table yields them; their expected strings pin that order
 * exactly.
 */
#include <gtest/gtest.h>

#include "platform/html/parser.h"
#include "platform/html/xml_text.h"

namespace scraper {
namespace {

// Writes each key with one blank after it, the form that numberedNames produces, so input and
// output can be compared by length. The element is held in a local because attrs refers into it.
std::string namesInSlotOrder(const std::string& names) {
  const HtmlNodeRef element = parseHtml("<a " + names + ">");
  const std::optional<AttributeTable>& attrs = element->attrs;
  if (!attrs) return "no attributes";
  std::string ordered;
  for (const Attribute* attribute : inSlotOrder(*attrs)) ordered += attribute->key + " ";
  return ordered;
}

std::string numberedNames(int count) {
  std::string names;
  for (int i = 0; i < count; ++i) names += "a" + std::to_string(i) + " ";
  return names;
}

// The first match prints 12 because its text includes that of the b nested in it, which then
// follows on its own as 2. Tag names are stored in lowercase and the search is exact, so "B" finds
// nothing.
TEST(PageTree, SearchListsNestedMatchesInDocumentOrderWithoutTheStart) {
  const HtmlNodeRef root = parseHtml("<b>0<b>1<i><B>2</b></i></b><!--b--><b>3</b>b</b>");
  std::string texts;
  for (const HtmlNodeRef& found : findDescendants(*root, "b")) texts += innerText(*found) + " ";
  EXPECT_EQ(texts, "12 2 3 ");
  EXPECT_TRUE(findDescendants(*root, "B").empty());
  EXPECT_TRUE(findDescendants(*parseHtml("b"), "b").empty());
}

TEST(PageTree, InnerTextLeavesOutCommentsAndCData) {
  EXPECT_EQ(innerText(*parseHtml("<p> a<!--b--><![CDATA[c]]><i>d</i>&amp;</p>")), " ad&");
}

// Attributes come out in an order other than the source's. An apostrophe is escaped in text but
// not in an attribute value. A parent with a text child is written without line breaks, yet its
// element children keep their indentation blanks, as the last two rows show.
TEST(PageTree, XmlText) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"<p></p>", "<p />"},
      {"<meta name=n content=c>", R"(<meta content="c" name="n" />)"},
      {R"(<p t="&amp;<>&quot;'">&amp;&lt;>"'</p>)",
       R"(<p t="&amp;&lt;&gt;&quot;'">&amp;&lt;&gt;&quot;&apos;</p>)"},
      {"<p><!--'--><![CDATA[<]]></p>", "<p><!-- &apos; --><![CDATA[<]]>\n</p>"},
      {"<a><b><br></b><i>x</i></a>", "<a>\n  <b>\n    <br />\n  </b>\n  <i>x</i>\n</a>"},
      {"<div><p><b>x</b>y<br></p></div>", "<div>\n  <p>  <b>x</b>y<br /></p>\n</div>"},
      {"<p>x<a><b><br></b></a></p>", "<p>x<a>  <b>    <br />  </b></a></p>"},
  };
  for (const auto& [page, text] : cases) EXPECT_EQ(xmlText(*parseHtml(page)), text) << page;
}

// In the second check w152 takes the last slot, w234 wraps around to the first, and src, finding
// that taken, moves on to the second. Reading from the first slot gives w234 src w152.
TEST(SlotOrder, FollowsHomeSlotsAndWrapsAround) {
  EXPECT_EQ(namesInSlotOrder("title name href alt id rel class data-testid content type lang src"),
            "src lang type content data-testid class rel id alt href name title ");
  // Both w152 and w234 are at home in the last slot, and src is in the first.
  EXPECT_EQ(namesInSlotOrder("w152 w234 src"), "w234 src w152 ");
}

// The repeated a0 replaces a value and adds no name, so the first table still holds 43. One more
// distinct name rearranges the others too: a21 leads before, a16 after.
TEST(SlotOrder, ChangesWhenThe44thNameArrives) {
  EXPECT_EQ(namesInSlotOrder(numberedNames(43) + "a0"),
            "a21 a31 a16 a10 a4 a6 a12 a22 a39 a14 a19 a35 a42 a32 a3 a33 a30 a13 a7 a17 a25 a37 "
            "a41 a11 a5 a18 a29 a24 a28 a40 a0 a38 a8 a36 a9 a15 a2 a1 a20 a26 a27 a34 a23 ");
  EXPECT_EQ(namesInSlotOrder(numberedNames(44)),
            "a16 a6 a19 a42 a32 a3 a30 a13 a7 a25 a41 a24 a28 a0 a36 a2 a43 a27 a21 a31 a10 a4 "
            "a12 a22 a39 a14 a35 a33 a17 a37 a11 a5 a18 a29 a40 a38 a8 a9 a15 a20 a1 a26 a34 a23 ");
}

// Equal lengths show that no name was lost or listed twice, without spelling out an order for
// 100'000 names.
TEST(SlotOrder, ListsEveryNameOfAHugeElement) {
  const std::string names = numberedNames(100'000);
  EXPECT_EQ(namesInSlotOrder(names).size(), names.size());
}

}  // namespace
}  // namespace scraper
