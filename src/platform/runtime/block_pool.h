#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace scraper {

// Memory for objects of one type that come and go by the million, for which malloc and free would
// be half of the work. Released blocks are used again but never returned. Not thread-safe.
template <typename T>
class BlockPool {
 public:
  static void* allocate() {
    if (kBypassed) return ::operator new(sizeof(T));
    if (released != nullptr) return std::exchange(released, released->next);
    if (unused == slabEnd) {
      unused = static_cast<T*>(::operator new(kBlocksPerSlab * sizeof(T)));
      slabEnd = unused + kBlocksPerSlab;
    }
    return unused++;
  }

  static void release(void* block) {
    if (kBypassed) return ::operator delete(block);
    released = ::new (block) ReleasedBlock{released};
  }

 private:
  struct ReleasedBlock {
    ReleasedBlock* next;
  };

  // A sanitizer must see each block on its own to catch leaks and use after release.
#ifdef SCRAPER_SANITIZED
  static constexpr bool kBypassed = true;
#else
  static constexpr bool kBypassed = false;
#endif
  static constexpr std::size_t kBlocksPerSlab = 512;

  static inline ReleasedBlock* released = nullptr;
  static inline T* unused = nullptr;
  static inline T* slabEnd = nullptr;
};

}  // namespace scraper
