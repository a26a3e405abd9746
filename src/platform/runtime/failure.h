// The one exception type of the program.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/call_chain.h"

namespace scraper {

enum class FailureKind {
  HttpRequestError,
  IndexDefect,
  IOError,
  JsonParsingError,
  LibraryError,
  OSError,
  ProtocolError,
  RangeDefect,
  SslError,
  ValueError,
};

std::string_view kindName(FailureKind kind);

class Failure : public std::exception {
 public:
  // Captures the call chain as it is now.
  Failure(FailureKind kind, std::string message);

  FailureKind kind() const { return kind_; }
  // May quote bytes from a server, NUL included, where what() would stop short.
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

  // The call chain, then "Error: unhandled exception: MESSAGE [KIND]" and a line feed.
  std::string report() const;

 private:
  FailureKind kind_;
  std::string message_;
  std::vector<CallFrame> chain_;
};

[[noreturn]] void fail(FailureKind kind, std::string message);

// An OSError with the system's text for the error number, which may be 0.
[[noreturn]] void failWithOsError(int errorNumber, std::string_view additionalInfo = {});

// Does the work, then the clean-up, also when the work fails. Unlike a destructor, the clean-up may
// fail too, and its failure then replaces that of the work.
template <typename Work, typename CleanUp>
void withCleanUp(Work work, CleanUp cleanUp) {
  try {
    work();
  } catch (const Failure&) {
    cleanUp();
    throw;
  }
  cleanUp();
}

}  // namespace scraper
