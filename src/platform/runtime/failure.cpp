#include "platform/runtime/failure.h"

#include <cstring>
#include <utility>

namespace scraper {

std::string_view kindName(FailureKind kind) {
  switch (kind) {
    case FailureKind::HttpRequestError: return "HttpRequestError";
    case FailureKind::IndexDefect: return "IndexDefect";
    case FailureKind::IOError: return "IOError";
    case FailureKind::JsonParsingError: return "JsonParsingError";
    case FailureKind::LibraryError: return "LibraryError";
    case FailureKind::OSError: return "OSError";
    case FailureKind::ProtocolError: return "ProtocolError";
    case FailureKind::RangeDefect: return "RangeDefect";
    case FailureKind::SslError: return "SslError";
    case FailureKind::ValueError: return "ValueError";
  }
  return {};
}

Failure::Failure(FailureKind kind, std::string message)
    : kind_(kind),
      message_(std::move(message)),
      chain_(CallGuard::activeChain().begin(), CallGuard::activeChain().end()) {}

std::string Failure::report() const {
  return chainText(chain_) + "Error: unhandled exception: " + message_ + " [" +
         std::string(kindName(kind_)) + "]\n";
}

void fail(FailureKind kind, std::string message) {
  throw Failure(kind, std::move(message));
}

void failWithOsError(int errorNumber, std::string_view additionalInfo) {
  std::string message = errorNumber == 0 ? "" : std::strerror(errorNumber);
  if (!additionalInfo.empty()) {
    if (!message.empty() && !message.ends_with('\n')) message += '\n';
    message.append("Additional info: ").append(additionalInfo);
  }
  fail(FailureKind::OSError, message.empty() ? "unknown OS error" : message);
}

}  // namespace scraper
