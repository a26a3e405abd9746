#include "support/site.h"

namespace scraper {

Command scraperCommand(const std::string& port, const std::string& caFile) {
  return {.arguments = {PROGRAM_FILE},
          .environment = {
              "TEST_SITE_PORT=" + port,
              "TEST_SITE_CA=" + caFile,
              // For the sanitizer build, whose allocator is to give null beyond 64 MiB.
              "ASAN_OPTIONS=verify_asan_link_order=0:allocator_may_return_null=1:"
              "max_allocation_size_mb=64",
              "LD_PRELOAD=" TEST_SITE_FILE,
          }};
}

}  // namespace scraper
