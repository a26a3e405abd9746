#pragma once

#include <cstddef>
#include <utility>

#include "platform/runtime/block_pool.h"

namespace scraper {

// A shared reference to a value that never changes. Unlike std::shared_ptr it is one word wide and
// counts without atomic operations, which tells in trees of millions of nodes. Not thread-safe.
template <typename T>
class RefPtr {
 public:
  // Makes the value in place, as `T{fields...}`.
  template <typename... Fields>
  static RefPtr make(Fields&&... fields) {
    return RefPtr(new Box{1, T{std::forward<Fields>(fields)...}});
  }

  // Refers to nothing, as after a move. Such a pointer may only be assigned to or destroyed.
  RefPtr() = default;
  RefPtr(const RefPtr& other) : box_(other.box_) { ++box_->references; }
  RefPtr(RefPtr&& other) noexcept : box_(std::exchange(other.box_, nullptr)) {}
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(box_, other.box_);
    return *this;
  }
  ~RefPtr() {
    if (box_ != nullptr && --box_->references == 0) delete box_;
  }

  const T& operator*() const { return box_->value; }
  const T* operator->() const { return &box_->value; }

 private:
  struct Box {
    static void* operator new(std::size_t /*size*/) { return BlockPool<Box>::allocate(); }
    static void operator delete(void* box) { BlockPool<Box>::release(box); }

    std::size_t references;
    T value;
  };

  explicit RefPtr(Box* box) : box_(box) {}

  Box* box_ = nullptr;
};

}  // namespace scraper
