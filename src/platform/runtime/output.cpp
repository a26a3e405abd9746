#include "platform/runtime/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/runtime/failure.h"

namespace scraper {
namespace {

// The errno of the write that set the stream's error indicator. By the time the error is reported,
// errno itself has long been overwritten.
std::optional<int> writeError;

void noteWriteError() {
  if (!writeError && ::ferror_unlocked(stdout) != 0) writeError = errno;
}

void failOnWriteError() {
  if (!writeError) return;
  const int errorNumber = *writeError;
  writeError.reset();
  std::clearerr(stdout);
  fail(FailureKind::IOError,
       "errno: " + std::to_string(errorNumber) + " `" + std::strerror(errorNumber) + "`");
}

// Gives whether the stream took the whole piece.
bool put(std::string_view piece) {
  if (piece.empty()) return true;
  const std::size_t written = ::fwrite_unlocked(piece.data(), 1, piece.size(), stdout);
  noteWriteError();
  return written == piece.size();
}

void flush() {
  ::fflush_unlocked(stdout);
  noteWriteError();
}

}  // namespace

void traceLine(Pieces pieces) {
  ::flockfile(stdout);
  for (const std::string_view piece : pieces) put(piece);
  put("\n");
  flush();
  ::funlockfile(stdout);
}

void writeUnflushed(Pieces pieces) {
  const CallGuard guard;
  for (const std::string_view piece : pieces) {
    const bool complete = put(piece);
    failOnWriteError();
    if (!complete) fail(FailureKind::IOError, "cannot write string to file");
  }
}

void flushOutput() {
  const CallGuard guard;
  flush();
  failOnWriteError();
}

}  // namespace scraper
