#include <gtest/gtest.h>

#include <vector>

#include "platform/text/ordered_table.h"
#include "platform/text/strings.h"

namespace scraper {
namespace {

TEST(RemoveBounded, RemovesOnlyOccurrencesThatTouchNoWordByte) {
  const struct {
    std::string_view text, unwanted, expected;
  } cases[] = {
      {"", "<>", ""},
      {"<>", "<>", ""},
      {",<>}", "<>", ",}"},
      {"<><>", "<>", ""},
      {"a<> _<> \xC3<> <>1 <>", "<>", "a<> _<> \xC3<> <>1 "},
      {"a<><>", "<>", "a<>"},  // the second is bounded by the first, which stays
      {"<<>>", "<>", "<>"},    // what a removal brings together is not searched again
      {"a---", "--", "a-"},    // an occurrence may overlap one that stays
  };
  for (const auto& [text, unwanted, expected] : cases) {
    EXPECT_EQ(removeBounded(text, unwanted), expected) << text;
  }
}

TEST(Utf8, EncodesEachLengthUpToItsLastCodePoint) {
  std::string out;
  for (const char32_t codePoint : {0x7FU, 0x80U, 0x7FFU, 0x800U, 0xFFFFU, 0x10000U, 0x10FFFFU}) {
    appendUtf8(out, codePoint);
  }
  EXPECT_EQ(out, "\x7F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF");
}

TEST(OrderedTable, KeepsFirstPlacesAndLastValuesWithAndWithoutAnIndex) {
  for (const std::size_t count : {1U, 4U, 5U, 200'000U}) {
    SCOPED_TRACE(count);
    std::vector<OrderedTable<std::size_t>::Item> items;
    items.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) items.emplace_back("key " + std::to_string(i), 0);
    for (std::size_t i = count; i-- > 0;) items.emplace_back("key " + std::to_string(i), i + 1);

    const OrderedTable<std::size_t> table(items);
    ASSERT_EQ(table.items().size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(table.items()[i].value, i + 1);
      ASSERT_EQ(table.find("key " + std::to_string(i)), &table.items()[i].value);
    }
    EXPECT_EQ(table.find("Key 0"), nullptr);
  }
}

}  // namespace
}  // namespace scraper
