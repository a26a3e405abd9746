// The chain of active procedure calls, kept in every build type. Failure and signal reports show
// it, and its fixed depth is what keeps hostile nesting from overflowing the stack.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace scraper {

inline constexpr std::size_t kCallDepthLimit = 2000;

struct CallFrame {
  const char* file;  // relative to the repository
  const char* procedure;
  int line;
};

// Holds a frame for the enclosing function: `const CallGuard guard;`. A call beyond the depth limit
// ends the process with the call-depth report, without unwinding.
class CallGuard {
 public:
  explicit CallGuard(const char* file = __builtin_FILE(),
                     const char* procedure = __builtin_FUNCTION(), int line = __builtin_LINE())
      : outerDepth_(depth.load(std::memory_order_relaxed)) {
    if (outerDepth_ == kCallDepthLimit) exitTooDeep();
    frames[outerDepth_] = {file, procedure, line};
    // Released, so that a signal handler never sees a frame that is half written.
    depth.store(outerDepth_ + 1, std::memory_order_release);
  }
  ~CallGuard() { depth.store(outerDepth_, std::memory_order_relaxed); }
  CallGuard(const CallGuard&) = delete;
  CallGuard& operator=(const CallGuard&) = delete;

  // Oldest call first. Safe to call from a signal handler.
  static std::span<const CallFrame> activeChain() {
    return {frames.data(), depth.load(std::memory_order_acquire)};
  }

 private:
  [[noreturn]] static void exitTooDeep();

  static inline std::array<CallFrame, kCallDepthLimit> frames;
  static inline std::atomic<std::size_t> depth = 0;
  std::size_t outerDepth_;
};

// A frame as a line of a report, line feed included: "src/main.cpp(12)         run".
// It allocates nothing, so a signal handler may make one.
class FrameLine {
 public:
  explicit FrameLine(const CallFrame& frame);
  std::string_view text() const { return {bytes_.data(), size_}; }

 private:
  void append(std::string_view piece);

  std::array<char, 512> bytes_{};
  std::size_t size_ = 0;
};

// One line for each frame.
std::string chainText(std::span<const CallFrame> chain);

}  // namespace scraper
