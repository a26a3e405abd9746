// The slot order is that of an open-addressing table with linear probing, keyed by MurmurHash3,
// that starts with 64 slots and doubles once it is more than two thirds full. Few elements are ever
// printed, so no element stores its slots: the insertions are replayed when the order is asked for.
#include "platform/html/attribute_table.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string_view>

namespace scraper {
namespace {

constexpr std::size_t kInitialSlots = 64;

// Mixes up to four bytes, read as a little-endian number. No bytes give 0.
std::uint32_t scrambled(std::string_view bytes) {
  std::uint32_t block = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    block |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  }
  return std::rotl(block * 0xCC9E2D51U, 15) * 0x1B873593U;
}

// The 32-bit x86 variant, with seed 0.
std::uint32_t murmurHash3(std::string_view name) {
  std::uint32_t hash = 0;
  std::string_view rest = name;
  for (; rest.size() >= 4; rest.remove_prefix(4)) {
    hash = std::rotl(hash ^ scrambled(rest.substr(0, 4)), 13) * 5 + 0xE6546B64U;
  }
  hash ^= scrambled(rest) ^ static_cast<std::uint32_t>(name.size());
  hash = (hash ^ (hash >> 16)) * 0x85EBCA6BU;
  hash = (hash ^ (hash >> 13)) * 0xC2B2AE35U;
  return hash ^ (hash >> 16);
}

class Slots {
 public:
  explicit Slots(std::size_t count) : occupants_(count), probeNext_(count) {
    std::iota(probeNext_.begin(), probeNext_.end(), std::size_t{0});
  }

  std::size_t count() const { return occupants_.size(); }

  void insert(const Attribute* attribute) {
    const std::size_t mask = count() - 1;
    std::size_t slot = murmurHash3(attribute->key) & mask;
    while (probeNext_[slot] != slot) {
      probeNext_[slot] = probeNext_[probeNext_[slot]];
      slot = probeNext_[slot];
    }
    occupants_[slot] = attribute;
    probeNext_[slot] = (slot + 1) & mask;
  }

  std::vector<const Attribute*> occupants() const {
    std::vector<const Attribute*> taken = occupants_;
    std::erase(taken, nullptr);
    return taken;
  }

  Slots doubled() const {
    Slots larger(2 * count());
    for (const Attribute* attribute : occupants()) larger.insert(attribute);
    return larger;
  }

 private:
  std::vector<const Attribute*> occupants_;
  // A free slot points to itself, a taken one to a later slot with none free in between. Probing
  // shortens these links, so even names chosen to collide do not take quadratic time.
  std::vector<std::size_t> probeNext_;
};

}  // namespace

std::vector<const Attribute*> inSlotOrder(const AttributeTable& table) {
  Slots slots(kInitialSlots);
  std::size_t inserted = 0;
  for (const Attribute& attribute : table.items()) {
    if (2 * slots.count() < 3 * inserted) slots = slots.doubled();
    slots.insert(&attribute);
    ++inserted;
  }
  return slots.occupants();
}

}  // namespace scraper
