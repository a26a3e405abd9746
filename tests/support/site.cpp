#include "support/site.h"

#include <filesystem>

namespace scraper {

Command scraperCommand(const std::string& port, const std::string& caFile) {
  return {.arguments = {PROGRAM_FILE},
          .environment = {
              "TEST_SITE_PORT=" + port,
              "TEST_SITE_CA=" + caFile,
              // For the sanitizer build, whose allocator is to give null beyond 64 MiB.
              "ASAN_OPTIONS=verify_asan_link_order=0:allocator_may_return_null=1:"
              "max_allocation_size_mb=64",
              // Relative, because the loader would split the checkout's path at a blank.
              "LD_PRELOAD=./" + std::filesystem::relative(TEST_SITE_FILE).string(),
          }};
}

}  // namespace scraper
