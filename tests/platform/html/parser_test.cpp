/*
 * Checks the HTML parser by turning the tree it returns into one line of text and comparing that
 * with an expected outline. The tests hand tables of page and outline to expectTrees, which parses
 * a page, lets outline walk the tree recursively and names the page when the two differ. The
 * tables run from well-formed pages to broken tags, unmatched end tags and script bodies. The last
 * test leaves this path: it counts nested elements and expects the process to exit. No state
 * passes from one row or test to the next.
 */
#include "platform/html/parser.h"

#include <gtest/gtest.h>

#include "support/helpers.h"

namespace scraper {
namespace {

using namespace std::string_view_literals;

// An element is tag[name=value][name=value](child child), a text 'text', a comment #'text' and a
// CDATA section !'text'.
std::string outline(const HtmlNode& node) {
  // An element leaves the switch and is printed below, where its text is the tag name. The wrapper
  // named document is printed the same way.
  switch (node.kind) {
    case HtmlNode::Kind::Text: return "'" + node.text + "'";
    case HtmlNode::Kind::Comment: return "#'" + node.text + "'";
    case HtmlNode::Kind::CData: return "!'" + node.text + "'";
    case HtmlNode::Kind::Element: break;
  }
  std::string text = node.text;
  if (node.attrs) {
    for (const auto& [name, value] : node.attrs->items()) {
      text.append("[").append(name).append("=").append(value).append("]");
    }
  }
  for (const HtmlNodeRef& child : node.children) {
    // Finds the first child by its address, which works because child is a reference into the
    // vector; a copy would never match. The opening parenthesis comes with the first child, so an
    // element without children gets no parentheses.
    text.append(&child == &node.children.front() ? "(" : " ").append(outline(*child));
  }
  return node.children.empty() ? text : text + ")";
}

// Pages are string views, so a row with a zero byte inside needs the sv suffix; without it the
// view would end at that byte.
void expectTrees(std::initializer_list<std::pair<std::string_view, std::string_view>> cases) {
  for (const auto& [page, tree] : cases) EXPECT_EQ(outline(*parseHtml(page)), tree) << page;
}

// A single top-level node is itself the root; none or several are wrapped in document. The line
// break after the DOCTYPE is a text node, which is why the fourth row is wrapped and the third is
// not. End tags with nothing open add no node but still split the text. A leading byte order mark
// is skipped, and a zero byte ends the input, so the last row never reaches the i element.
TEST(HtmlParser, ChoosesTheRoot) {
  expectTrees({
      {"", "document"},
      {"hello", "'hello'"},
      {"<!DOCTYPE html><html></html>", "html"},
      {"<!DOCTYPE html>\n<html></html>\n", "document('\n' html '\n')"},
      {"</a>x</b>y", "document('x' 'y')"},
      {"\xEF\xBB\xBF<p>a\0b</p><i>"sv, "p('a')"},
  });
}

// White space at the start of a text becomes a node of its own, while blanks after a word stay
// with it: 'salt ' but ' ' 'pepper'. A reference or a lone < is also a separate node. CR and CR LF
// become LF, and a form feed does not count as leading white space.
TEST(HtmlParser, SplitsText) {
  expectTrees({
      {"<p> a&amp;b</p>", "p(' ' 'a' '&' 'b')"},
      {"<p>salt &amp; pepper</p>", "p('salt ' '&' ' ' 'pepper')"},
      {"<p>\r\n\r a\r\nb\r\r\n</p>", "p('\n\n ' 'a\nb\n\n')"},
      {"<p>\f a</p>", "p('\f a')"},
      {"a < b <", "document('a ' '<' ' ' 'b ' '<')"},
  });
}

// The dashes that open a comment cannot also close it, so <!--> runs on to the next --> and holds
// >a<!-. Of the three brackets in ]]]> the first is content. A nested <...> does not end a
// declaration, and a processing instruction ends at ?> rather than at the first >. Unclosed
// comments and CDATA keep what was read; an unclosed declaration swallows the rest.
TEST(HtmlParser, ReadsCommentsAndSkipsDeclarations) {
  expectTrees({
      {"<p>a<!--c\r\n-->b</p>", "p('a' #'c\n' 'b')"},
      {"<!-->a<!--->b<!---->", "document(#'>a<!-' 'b' #'')"},
      {"<![CDATA[<a>&lt;\r]]]>x", "document(!'<a>&lt;\n]' 'x')"},
      {"<!DOCTYPE a [<!ENTITY b> c]>x<?pi > ?>y", "document('x' 'y')"},
      {"<p><!--open", "p(#'open')"},
      {"<p><![CDATA[open", "p(!'open')"},
      {"<p><!open <a>", "p"},
  });
}

// 4294967361 is 2^32 + 65, so arithmetic in 32 bits would wrap it to 'A'; the expected result is
// U+FFFD, as for 0x110000. Leading zeros do not count towards the size. A numeric reference may
// lack its semicolon, but a named one without it stays literal text. An uppercase X is no
// hexadecimal mark: the number is empty, giving a zero byte, and X43; remains as text.
TEST(HtmlParser, DecodesReferences) {
  expectTrees({
      {"<p>&nbsp;x&foo;y</p>", "p('\u00A0' 'x' 'y')"},
      {"&#65;&#x42&#13;&#xD800;", "document('A' 'B' '\r' '\xED\xA0\x80')"},
      {"&#X43;&#x;", "document('\0' 'X43;' '\0')"sv},
      {"&#x10FFFF;&#x110000;&#4294967361;&#00000000000000000000065;",
       "document('\U0010FFFF' '\uFFFD' '\uFFFD' 'A')"},
      {"&amp &a.b-c &;", "document('&amp' ' ' '&a.b-c' ' ' '&' ';')"},
      {"&AElig;&zwnj;&race;&ohm;&epsi;", "document('\u00C6' '\u200C' '\u29DA' '\u2126' '\u03F5')"},
      {"&bsolhsub;&nvlt;&Nbsp;&zzz;", "document"},
  });
}

// Tag names become lowercase, attribute names keep their case. A repeated name keeps its first
// place and takes the last value, so b=1 ... b=3 prints b=3 in front. In quoted values runs of
// white space shrink to one blank and trailing ones vanish. A reference such as &nbsp; leaves its
// bare name in a value. An unquoted value takes in the slash, so c=a/ does not close the element.
TEST(HtmlParser, ReadsAttributes) {
  expectTrees({
      {"<DIV Class=\"A\">x</Div >", "div[Class=A]('x')"},
      {"<a b=1 c = '2'd=\"it's\" b=3 e >", "a[b=3][c=2][d=it's][e=]"},
      {"<a t=\"  x &nbsp;\r\n<y>  \">", "a[t= x nbsp <y>]"},
      {"<a t=\"&amp;&lt;&#65;&AMP;&b=\" u=&quot;&copy;>", "a[t=&<AAMP&b=][u=\"copy]"},
      {"<a href=/a/b\r c=a/>x", "a[href=/a/b\r][c=a/]('x')"},
      {"<p><b a=\"1\"/>x<b />y</p>", "p(b[a=1] 'x' b 'y')"},
  });
}

// When a tag cannot be read further, the element is opened with the attributes found so far and
// the remaining characters become its text. An attribute with an empty name and value, printed as
// [=], can be left behind.
TEST(HtmlParser, ReadsTheRestOfAMalformedTagAsContent) {
  expectTrees({
      {"<a title=\"x\" 'y'>z</a>", "a[title=x][=](''y'>z')"},
      {"<a t=\"s & p\" c=\"x\">t</a>", "a[t=s & p]('c=\"x\">t')"},
      {"<input disabled/>z", "input[disabled=]('/>z')"},
      {"<a b= >z", "a[b=]('>z')"},
      {"<a b=c / d>z", "a[b=c](' ' 'd>z')"},
      {"<a/b>z", "a('b>z')"},
      {"<a =b>z", "a('=b>z')"},
      {"<a>x</a b>", "document(a('x') 'b>')"},
      {"<a b=\"open ", "a[b=open]"},
      {"<a b=\"c\"", "a[b=c][=]"},
  });
}

// An end tag directly after a void element is absorbed. A new p ends an open p, but not across a
// div, where it nests. An li ends an open dd together with the p inside it. The input element is
// not void here: it holds the text after it until the next input starts.
TEST(HtmlParser, EndsVoidAndImplicitlyClosedElements) {
  expectTrees({
      {"<p><br></BR>a<img src=x>b<hr/>c</p>", "p(br 'a' img[src=x] 'b' hr 'c')"},
      {"<p>one<P>two<div><p>", "document(p('one') p('two' div(p)))"},
      {"<dl><dt>a<dd>b<p>c<li>d", "dl(dt('a') dd('b' p('c')) li('d'))"},
      {"<table><tr><td>1<th>2<tr><td>3</table>", "table(tr(td('1') th('2')) tr(td('3')))"},
      {"<optgroup><option>a<option>b", "document(optgroup option('a') option('b'))"},
      {"<input>a<input>b", "document(input('a') input('b'))"},
  });
}

// An end tag that does not fit the open element closes that element, and what follows is skipped.
// In the third row </ul> meets an open li: the li ends, the <p> tag is swallowed and x lands
// directly in ul. In the fourth, b ends, </y> and the whole c tag are lost, and f goes into a.
TEST(HtmlParser, RecoveryDropsTheTokenAtWhichItStops) {
  expectTrees({
      {"<div><p>a</span>b</p></div>c", "document(div(p('a')) 'c')"},
      {"<p><br> </br>x</p>", "p(br ' ')"},
      {"<ul><li>a<li>b</ul><p>x</p>", "ul(li('a') li('b') 'x')"},
      {"<a><b></x> </y> <c d=e>f", "a(b 'f')"},
      {"<a><b></x><c d=e />f<g>", "document(a(b) g)"},
      {"<a><b></x y>z", "a(b 'y>z')"},
      {"<a><b></>z", "a(b 'z')"},
      {"<a><b></x>&unknown;z", "a(b 'z')"},
      {"<a><b></x><!DOCTYPE>z", "a(b 'z')"},
  });
}

// The body stays undecoded up to </script in any case, provided the name ends there: </scripts> is
// content, and so is a cut-off </scrip. Parameters after application/json are allowed, and the
// last type attribute decides.
TEST(HtmlParser, KeepsTheBodyOfAJsonScript) {
  expectTrees({
      {"<script type=application/json>{\"a\":\"<b>x</b> &amp; &quot;\"}</script>",
       "script[type=application/json]('{\"a\":\"<b>x</b> &amp; &quot;\"}')"},
      {"<SCRIPT type=a type='application/json;x'>\r\n <\r</scripts></ScRiPt\n>y",
       "document(script[type=application/json;x]('\n ' '<\n</scripts>') 'y')"},
      {"<script type=application/json></script/>", "document(script[type=application/json] '/>')"},
      {"<script type=application/json>a</script", "script[type=application/json]('a')"},
      {"<script type=application/json>a</scrip", "script[type=application/json]('a</scrip')"},
      {"<script>a<b</script><script type=application/json>1</script>",
       "script('a' b script[type=application/json]('1'))"},
  });
}

// Here &lt; turning into '<' is the sign that the body was read as markup. The rows miss the JSON
// case through the case of the attribute name, a later type, a self-closed or malformed tag,
// another element, or a start tag dropped in recovery.
TEST(HtmlParser, ReadsOtherScriptsAsMarkup) {
  expectTrees({
      {"<script TYPE=application/json>&lt;", "script[TYPE=application/json]('<')"},
      {"<script type=application/json type=a>&lt;", "script[type=a]('<')"},
      {"<script type='application/json'/>&lt;", "document(script[type=application/json] '<')"},
      {"<script type=application/json a=>&lt;", "script[type=application/json][a=]('>' '<')"},
      {"<style type=application/json>&lt;", "style[type=application/json]('<')"},
      {"<a><b></x><script type=text/plain>z", "a(b 'z')"},
  });
}

TEST(HtmlParser, DeepNestingEndsInTheCallDepthReport) {
  // The outermost b is the root and the search leaves out its start, hence 989 matches for 990
  // tags.
  EXPECT_EQ(findDescendants(*parseHtml(repeated("<b>", 990)), "b").size(), 989U);
  // EXPECT_EXIT runs the statement in a child process, so the exit does not end the test run.
  EXPECT_EXIT(parseHtml(repeated("<b>", 1'000'000)), testing::ExitedWithCode(1),
              "Error: call depth limit reached");
}

}  // namespace
}  // namespace scraper
