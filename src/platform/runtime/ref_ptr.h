#pragma once

#include <cstddef>
#include <utility>

namespace scraper {

// A shared reference to a value that never changes. Unlike std::shared_ptr it is one word wide and
// counts without atomic operations, which tells in trees of millions of nodes. Not thread-safe.
// Null only after it has been moved from.
template <typename T>
class RefPtr {
 public:
  // Makes the value in place, as `T{fields...}`.
  template <typename... Fields>
  static RefPtr make(Fields&&... fields) {
    return RefPtr(new Box{1, T{std::forward<Fields>(fields)...}});
  }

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
    std::size_t references;
    T value;
  };

  explicit RefPtr(Box* box) : box_(box) {}

  Box* box_;
};

}  // namespace scraper
