#include "platform/text/keyed_hash.h"

#include <sys/random.h>

#include <cstddef>

namespace scraper {
namespace {

struct Key {
  std::uint64_t start = 0x243F6A8885A308D3;
  std::uint64_t factor = 0x9E3779B97F4A7C15;
};

Key drawKey() {
  Key key;
  // Where the kernel has no randomness to give, the fixed key still hashes well.
  if (::getrandom(&key, sizeof key, GRND_NONBLOCK) < 0) return {};
  return key;
}

// Both halves of the full product, so that every input bit reaches every output bit.
std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
  const __uint128_t product = static_cast<__uint128_t>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

}  // namespace

std::uint64_t keyedHash(std::string_view text) {
  static const Key key = drawKey();
  std::uint64_t hash = key.start;
  for (std::size_t offset = 0; offset < text.size(); offset += sizeof hash) {
    std::uint64_t word = 0;
    text.copy(reinterpret_cast<char*>(&word), sizeof word, offset);
    hash = mix(hash ^ word, key.factor);
  }
  return mix(hash ^ text.size(), key.factor);
}

}  // namespace scraper
