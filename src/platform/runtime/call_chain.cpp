#include "platform/runtime/call_chain.h"

#include <charconv>

#include "platform/runtime/fatal.h"

namespace scraper {
namespace {

constexpr std::size_t kLocationWidth = 25;

}  // namespace

void CallGuard::exitTooDeep() {
  exitAtOnce(chainText(activeChain()) + "Error: call depth limit reached in a debug build (" +
             std::to_string(kCallDepthLimit) + " nested calls).\n");
}

FrameLine::FrameLine(const CallFrame& frame) {
  append(frame.file);
  if (frame.line > 0) {
    std::array<char, 16> digits{};
    append("(");
    append({digits.data(), std::to_chars(digits.begin(), digits.end(), frame.line).ptr});
    append(")");
  }
  do {
    append(" ");
  } while (size_ < kLocationWidth);
  append(frame.procedure);
  append("\n");
}

void FrameLine::append(std::string_view piece) {
  size_ += piece.copy(bytes_.data() + size_, bytes_.size() - size_);
}

std::string chainText(std::span<const CallFrame> chain) {
  std::string text;
  for (const CallFrame& frame : chain) text += FrameLine(frame).text();
  return text;
}

}  // namespace scraper
