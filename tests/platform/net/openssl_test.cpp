#include "platform/net/openssl.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace scraper {
namespace {

TEST(OpenSsl, AnAllocationThatCannotBeMetEndsTheProcess) {
  // In a new process, where OpenSSL has not been used yet and a sanitizer lets malloc fail.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ::setenv("ASAN_OPTIONS", "allocator_may_return_null=1", 1);
  const auto allocateTooMuch = [] {
    openSsl().libcrypto.require<decltype(CRYPTO_malloc)>("CRYPTO_malloc")(SIZE_MAX / 2, "", 0);
  };
  EXPECT_EXIT(allocateTooMuch(), testing::ExitedWithCode(1), "out of memory\n$");
}

}  // namespace
}  // namespace scraper
