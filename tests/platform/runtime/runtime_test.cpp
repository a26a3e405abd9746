#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/runtime/checks.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/fatal.h"
#include "platform/runtime/output.h"
#include "support/helpers.h"

namespace scraper {
namespace {

using testing::ExitedWithCode;
using testing::MatchesRegex;

void descend(std::size_t calls) {
  const CallGuard guard;
  if (calls > 1) descend(calls - 1);
}

void lookUpInEmptyList() {
  const CallGuard guard;
  descend(3);
  checkIndex(0, 0);
}

TEST(CallChain, PadsLocationsToOneColumn) {
  const CallFrame chain[] = {
      {"a.cpp", "first", 7}, {"a.cpp", "noLine", 0}, {"a/long/path/to/a/source.cpp", "last", 123}};
  EXPECT_EQ(chainText(chain),
            "a.cpp(7)                 first\n"
            "a.cpp                    noLine\n"
            "a/long/path/to/a/source.cpp(123) last\n");
}

TEST(CallChain, AllowsExactlyTheDepthLimit) {
  descend(2000);
  EXPECT_EXIT(descend(2001), ExitedWithCode(1),
              "descend\nError: call depth limit reached in a debug build \\(2000 ");
}

TEST(Failure, KeepsTheChainOfTheMomentItWasRaised) {
  try {
    lookUpInEmptyList();
    FAIL();
  } catch (const Failure& failure) {
    EXPECT_TRUE(CallGuard::activeChain().empty());
    EXPECT_THAT(
        failure.report(),
        MatchesRegex("tests/platform/runtime/runtime_test.cpp\\([0-9]+\\) lookUpInEmptyList\n"
                     "src/platform/runtime/checks.cpp\\([0-9]+\\) checkIndex\n"
                     "Error: unhandled exception: index out of bounds, the container is "
                     "empty \\[IndexDefect\\]\n"));
  }
}

TEST(Failure, OfTheCleanUpReplacesThatOfTheWork) {
  EXPECT_EQ(outcomeOf([] {
              withCleanUp([] { fail(FailureKind::ValueError, "work"); },
                          [] { fail(FailureKind::SslError, "clean-up"); });
              return "";
            }),
            "clean-up [SslError]");
}

TEST(Failure, OsErrorMessages) {
  const auto messageOf = [](int number, std::string_view info) {
    return outcomeOf([&]() -> std::string { failWithOsError(number, info); });
  };
  EXPECT_EQ(messageOf(EPIPE, ""), "Broken pipe [OSError]");
  EXPECT_EQ(messageOf(EPIPE, "why"), "Broken pipe\nAdditional info: why [OSError]");
  EXPECT_EQ(messageOf(0, "why"), "Additional info: why [OSError]");
  EXPECT_EQ(messageOf(0, ""), "unknown OS error [OSError]");
}

TEST(Output, ReportsALostTraceLineLaterWithItsOwnErrorNumber) {
  const auto loseATraceLine = [] {
    ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
    traceLine({"lost"});
    errno = ENOENT;
    exitAtOnce(outcomeOf([] {
      writeUnflushed({"fits in the buffer"});
      return "no failure";
    }));
  };
  EXPECT_EXIT(loseATraceLine(), ExitedWithCode(1),
              "^errno: 28 `No space left on device` \\[IOError\\]$");
}

}  // namespace
}  // namespace scraper
