#include "platform/runtime/process.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include "platform/runtime/call_chain.h"
#include "platform/runtime/fatal.h"

namespace scraper {
namespace {

struct ReportedSignal {
  int number;
  std::string_view message;
};

constexpr auto kReportedSignals = std::to_array<ReportedSignal>({
    {SIGINT, "SIGINT: Interrupted by Ctrl-C.\n"},
    {SIGSEGV, "SIGSEGV: Invalid memory access.\n"},
    {SIGABRT, "SIGABRT: Abnormal termination.\n"},
    {SIGFPE, "SIGFPE: Arithmetic error.\n"},
    {SIGILL, "SIGILL: Illegal instruction.\n"},
});

// Only async-signal-safe calls may be made here.
void reportSignal(int number) {
  for (const CallFrame& frame : CallGuard::activeChain()) {
    writeToStandardError(FrameLine(frame).text());
  }
  for (const ReportedSignal& reported : kReportedSignals) {
    if (reported.number == number) writeToStandardError(reported.message);
  }
  std::signal(number, SIG_DFL);
  std::raise(number);  // Delivered as soon as the handler returns.
}

void installSignalHandlers() {
  // On a stack of their own, the handlers can report even an overflow of the ordinary one.
  static std::array<std::byte, 65'536> handlerStack;
  const stack_t stack{.ss_sp = handlerStack.data(), .ss_flags = 0, .ss_size = handlerStack.size()};
  ::sigaltstack(&stack, nullptr);

  struct sigaction action = {};
  action.sa_handler = reportSignal;
  action.sa_flags = SA_ONSTACK;
  ::sigfillset(&action.sa_mask);
  for (const ReportedSignal& reported : kReportedSignals) {
    ::sigaction(reported.number, &action, nullptr);
  }
}

// A socket would take the number of a closed standard stream, and our output would go to the
// server. Opened for reading only, the stand-ins still make every write fail.
void fillClosedStandardStreams() {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(stream, F_GETFD) < 0) ::open("/dev/null", O_RDONLY);  // takes the lowest number
  }
}

}  // namespace

void setUpProcess() {
  fillClosedStandardStreams();
  installSignalHandlers();
  std::signal(SIGPIPE, SIG_IGN);
  std::set_new_handler(exitOutOfMemory);
}

// Building the trees can cost less than the first touch of the memory that they fill, so as much
// heap as an ordinary page needs is put on huge pages. A refusal changes nothing but speed.
void prepareHeap() {
  constexpr int kHugePage = 2 << 20;
  constexpr int kBlockSize = 8 * kHugePage;
  // Take a block from the heap itself, not from a mapping of its own, and keep the heap that large.
  ::mallopt(M_MMAP_THRESHOLD, 2 * kBlockSize);
  ::mallopt(M_TRIM_THRESHOLD, 2 * kBlockSize);
  static void* block = std::malloc(kBlockSize);

  // Ask for huge pages from the first boundary within the block.
  void* boundary = block;
  std::size_t sizeFromBoundary = kBlockSize;
  if (block == nullptr || std::align(kHugePage, 1, boundary, sizeFromBoundary) == nullptr) return;
  ::madvise(boundary, sizeFromBoundary, MADV_HUGEPAGE);

  // Give that part back. The part before it is held for good, so that allocations start behind it.
  block = std::realloc(block, kBlockSize - sizeFromBoundary);
}

}  // namespace scraper
