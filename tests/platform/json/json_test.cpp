/*
 * Checks the JSON parser by printing what it read as compact JSON. The tables go through
 * reprinted, which gives either the compact text or the failure message with its type in brackets,
 * so good and bad input are compared in the same way. The remaining tests look at the values
 * directly: their kinds, their lengths and how long copies stay usable.
 */
#include <gtest/gtest.h>

#include "platform/json/compact_text.h"
#include "platform/json/parser.h"
#include "support/helpers.h"

namespace scraper {
namespace {

using namespace std::string_view_literals;

std::string reprinted(std::string_view text) {
  return outcomeOf([&] { return compactText(*parseJson(text)); });
}

// The position reads "line, column". Lines count from 1; the column is the number of characters
// read on that line, so empty input fails at 1, 0.
std::string failureAt(std::string_view position, std::string_view expected) {
  return "input(" + std::string(position) + ") Error: " + std::string(expected) +
         " expected [JsonParsingError]";
}

void expectReprints(std::initializer_list<std::pair<std::string_view, std::string_view>> cases) {
  for (const auto& [text, compact] : cases) EXPECT_EQ(reprinted(text), compact) << text;
}

TEST(Json, Structure) {
  expectReprints({
      {R"( {"a": [1, 2.5, "x", false], "b": {}, "c": null, "d": true, "e": []} )",
       R"({"a":[1,2.5,"x",false],"b":{},"c":null,"d":true,"e":[]})"},
      {R"({"a":1,"b":{"a":2},"\u0061":3,"A":4})", R"({"a":3,"b":{"a":2},"A":4})"},
      {R"([{"a":1,},])", R"([{"a":1}])"},
      {"// x\r[1 /*/ y */, 2]/* open", "[1,2]"},
      {"\xEF\xBB\xBF"
       "42\0 ignored"sv,
       "42"},
  });
}

// Integers beyond 64 bits and unfinished numbers such as 1e are kept as written, leading zeros
// included. Floats out of range become inf or zero with their sign. Fractions print in a shortened
// form, so 0.30000000000000004 comes back as 0.3.
TEST(Json, Numbers) {
  expectReprints({
      {"[007,-0,9223372036854775807,-9223372036854775808]",
       "[7,0,9223372036854775807,-9223372036854775808]"},
      {"[.5,-.5,5.,.,-.,5.e3,.E2,1e2,1E+2]", "[0.5,-0.5,5.0,0.0,-0.0,5000.0,0.0,100.0,100.0]"},
      {"[0.0001,0.00001,1e15,1e16,0.30000000000000004,5e-324]",
       "[0.0001,1e-05,1000000000000000.0,1e+16,0.3,4.940656458412465e-324]"},
      {"[1e400,-1e99999999999999999999,1e-400,-1e-400]", "[inf,-inf,0.0,-0.0]"},
      {"[09223372036854775808,-9223372036854775809,-,1e,1E+,-e5,.e]",
       "[09223372036854775808,-9223372036854775809,-,1e,1E+,-e5,0.e]"},
  });
  // The digits 25 stand at 10^-70002; times 10^70001 that makes 2.5. Neither the zeros nor the
  // exponent may be cut short before the two are combined.
  EXPECT_EQ(reprinted("0." + repeated("0", 70'000) + "25e70001"), "2.5");
}

// The pair d83d de00 is 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. A lone low surrogate is written
// as three bytes instead of failing. An unknown escape such as \x keeps its backslash, which is
// then escaped in the output.
TEST(Json, Strings) {
  expectReprints({
      {R"("\"\\\/\'\b\f\n\r\t\v\x")", R"("\"\\/'\b\f\n\r\t\u000b\\x")"},
      {R"("\u0000\u001b\u00e9\u20AC\ud83d\uDE00\udc00")",
       "\"\\u0000\\u001B\u00E9\u20AC\U0001F600\xED\xB0\x80\""},
      {"\"\x01\x7F\xFF\n\r \r\n\"", "\"\\u0001\x7F\xFF\\n\\r \\r\""},
      {R"({"a\n":0})", R"({"a\n":0})"},
  });
}

TEST(Json, FailuresNameThePositionPastTheToken) {
  const struct {
    std::string_view text, position, expected;
  } cases[] = {
      {"", "1, 0", "{"},
      {R"({"a" 1})", "1, 6", ":"},
      {R"({"a":1 "b")", "1, 10", "}"},
      {R"({"a":})", "1, 6", "{"},
      {"{1:2}", "1, 2", "string literal as key"},
      {"{,}", "1, 2", "string literal as key"},
      {"[1 2]", "1, 4", "]"},
      {"[1,,2]", "1, 4", "{"},
      {"12abc_1 ", "1, 7", "EOF"},
      {"1.2.3 ", "1, 5", "EOF"},
      {"truex ", "1, 5", "{"},
      {"+1", "1, 1", "{"},
      {"\f1", "1, 1", "{"},
      {"/ 1", "1, 1", "{"},
      {"\xEF\xBB\xBF[ ", "1, 2", "{"},
      {"[\r\n\"\r\",/*\n*/\n]x", "5, 2", "EOF"},
      {"\"a\nb\\", "2, 2", "{"},
      {R"("\u12" )", "1, 6", "{"},
      {R"("\u-123" )", "1, 8", "{"},
      {R"("\ud83dx" )", "1, 9", "{"},
      {R"("\ud83d\u0041" )", "1, 14", "{"},
  };
  for (const auto& [text, position, expected] : cases) {
    EXPECT_EQ(reprinted(text), failureAt(position, expected)) << text;
  }
}

// The outer bracket makes the innermost array or object level 1002. The objects take four
// characters per level, so the brace of the 1001st object stands at 1 + 4 * 1000 + 1 = 4002.
TEST(Json, NestsExactly1001LevelsDeep) {
  const std::string arrays = repeated("[", 1001) + repeated("]", 1001);
  const std::string objects = repeated(R"({"":)", 1001) + "0" + repeated("}", 1001);
  EXPECT_EQ(reprinted(arrays), arrays);
  EXPECT_EQ(reprinted(objects), objects);
  EXPECT_EQ(reprinted("[" + arrays + "]"), failureAt("1, 1002", "]"));
  EXPECT_EQ(reprinted("[" + objects + "]"), failureAt("1, 4002", "}"));
}

// The unfinished number 1e is a string, scalars have length 0 whatever their text, and the
// repeated key counts once. Asking an array for members, or an object for elements, gives an empty
// list.
TEST(Json, KindsAndLengths) {
  const JsonRef root = parseJson(R"([null,true,1,1.0,"abc",1e,{"a":1,"b":2,"a":3},[0]])");
  std::string listing;
  for (const JsonRef& element : copyElements(*root)) {
    listing.append(kindName(*element)).append(std::to_string(lengthOf(*element))).append(" ");
  }
  EXPECT_EQ(listing, "JNull0 JBool0 JInt0 JFloat0 JString0 JString0 JObject2 JArray1 ");
  EXPECT_TRUE(copyMembers(*root).empty());
  EXPECT_TRUE(copyElements(*parseJson(R"({"a":1})")).empty());
}

// The parsed document is a temporary that is gone after this statement, so the member values must
// keep themselves alive.
TEST(Json, CopiesKeepTheirValuesAliveAfterTheDocumentIsGone) {
  const std::vector<JsonMember> members = copyMembers(*parseJson(R"({"a":{"b":[1]}})"));
  EXPECT_EQ(compactText(memberOf(*members.at(0).value, "b")), "[1]");
}

}  // namespace
}  // namespace scraper
