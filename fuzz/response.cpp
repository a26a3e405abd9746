// Any bytes give responses and then a failure, the same however they are split into reads, and no
// redirect can add a line to the next request.
#include "platform/net/response.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/net/request.h"
#include "platform/runtime/failure.h"
#include "support/canned_stream.h"

namespace scraper {
namespace {

std::string requestFor(const Url& url) {
  const std::string head = requestHead(url, {});
  if (std::count(head.begin(), head.end(), '\r') != 4) std::abort();
  if (std::count(head.begin(), head.end(), '\n') != 4) std::abort();
  return head + bareHost(url) + std::to_string(portNumber(url));
}

std::string transcriptOf(std::string_view bytes, std::size_t pieceSize) {
  CannedStream stream(bytes, pieceSize);
  BufferedReader reader(stream);
  Url url = splitUrl("https://host/a/b?c");
  std::string transcript;
  try {
    while (true) {
      const Response response = readResponse(reader);
      transcript += response.status + response.body;
      if (isRedirect(response)) url = redirectTarget(response, url);
      transcript += requestFor(url);
    }
  } catch (const Failure& failure) {
    return transcript + failure.message();
  }
}

}  // namespace
}  // namespace scraper

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (scraper::transcriptOf(bytes, 1) != scraper::transcriptOf(bytes, size)) std::abort();
  return 0;
}
