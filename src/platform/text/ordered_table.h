#pragma once

#include <bit>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/keyed_hash.h"

namespace scraper {

// A fixed map from byte strings to values that keeps its keys in the order of their first storing.
// Lookup is hashed, except in a table so small that an index would cost more than it saves.
template <typename Value>
class OrderedTable {
 public:
  struct Item {
    explicit Item(std::string_view name, Value initial = {})
        : key(name), value(std::move(initial)) {}

    std::string key;
    Value value;
  };

  // Moves the items in, one by one: a repeated key keeps its first place and takes the later value.
  explicit OrderedTable(std::span<Item> items) {
    items_.reserve(items.size());
    if (items.size() > kLargestUnindexed) {
      index_ = std::make_unique<Index>(std::bit_ceil(2 * items.size()), kNowhere);
    }
    for (Item& item : items) store(std::move(item));
  }

  const std::vector<Item>& items() const { return items_; }

  // Null when the table does not hold the key.
  const Value* find(std::string_view key) const {
    const std::size_t position = index_ ? (*index_)[slotFor(key)] : scanFor(key);
    return position == kNowhere ? nullptr : &items_[position].value;
  }

 private:
  // Positions in `items_`, by open addressing. At most half of the slots are taken.
  using Index = std::vector<std::size_t>;

  static constexpr std::size_t kLargestUnindexed = 8;
  static constexpr std::size_t kNowhere = ~std::size_t{0};

  void store(Item&& item) {
    const std::size_t position = index_ ? enterInIndex(item.key) : scanFor(item.key);
    if (position < items_.size()) {
      items_[position].value = std::move(item.value);
    } else {
      items_.push_back(std::move(item));
    }
  }

  // Gives the key's position, which for a new key is that of the next item.
  std::size_t enterInIndex(std::string_view key) {
    std::size_t& position = (*index_)[slotFor(key)];
    if (position == kNowhere) position = items_.size();
    return position;
  }

  std::size_t scanFor(std::string_view key) const {
    for (std::size_t position = 0; position < items_.size(); ++position) {
      if (items_[position].key == key) return position;
    }
    return kNowhere;
  }

  // The slot that holds the key's position, or the free slot where it belongs.
  std::size_t slotFor(std::string_view key) const {
    const Index& index = *index_;
    const std::size_t mask = index.size() - 1;
    std::size_t slot = keyedHash(key) & mask;
    while (index[slot] != kNowhere && items_[index[slot]].key != key) slot = (slot + 1) & mask;
    return slot;
  }

  std::vector<Item> items_;
  std::unique_ptr<Index> index_;
};

}  // namespace scraper
