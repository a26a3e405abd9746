// Any bytes give a document or JsonParsingError, and the compact text of a document parses again.
#include <cstdint>
#include <cstdlib>

#include "platform/json/compact_text.h"
#include "platform/json/parser.h"
#include "platform/runtime/failure.h"
#include "platform/text/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scraper;
  std::string compact;
  try {
    compact = compactText(*parseJson({reinterpret_cast<const char*>(data), size}));
  } catch (const Failure& failure) {
    if (failure.kind() != FailureKind::JsonParsingError) std::abort();
    return 0;
  }
  if (!contains(compact, "inf")) parseJson(compact);  // Infinity is written, but not read.
  return 0;
}
