/*
 * Pushes bytes through a stream whose write() may take only part of them, cutting off the written
 * front until none is left.
 */
#include "platform/net/byte_stream.h"

#include "platform/runtime/failure.h"

namespace scraper {

void writeAll(ByteStream& stream, std::string_view bytes) {
  const CallGuard guard;
  constexpr int kMostRetries = 100;
  // Counted over the whole call: a write that makes progress does not reset it.
  int retries = 0;
  while (!bytes.empty()) {
    const auto [written, retryError] = stream.write(bytes);
    bytes.remove_prefix(written);
    if (written > 0) continue;
    if (retryError == 0) return;
    if (++retries > kMostRetries) failWithOsError(retryError, "Could not send all data.");
  }
}

}  // namespace scraper
