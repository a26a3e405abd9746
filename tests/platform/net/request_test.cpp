/*
 * Checks how URLs are split, resolved against a previous one and turned into a request head, and
 * how writeAll copes with a reluctant peer. The URL tests look at the result through the text of
 * the request or through the host and port to connect to, not at the fields of Url. The writing
 * test uses a stream that takes one byte at a time, so short and interrupted writes happen at
 * known points.
 */
#include "platform/net/request.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/canned_stream.h"
#include "support/helpers.h"

namespace scraper {
namespace {

// "SCHEME HOST-LINE TARGET", taken from the request that the URL makes.
std::string requestFor(const Url& url) {
  const std::string head = requestHead(url, {});
  const auto between = [&](const std::string& before, const std::string& after) {
    // Starts behind the marker; the search for the end starts there too, so an earlier occurrence
    // of the end text is ignored.
    const std::size_t start = head.find(before) + before.size();
    return head.substr(start, head.find(after, start) - start);
  };
  return url.scheme + " " + between("Host: ", "\r\n") + " " + between("GET ", " HTTP/1.1");
}

// The base path is /b/c/d, so g replaces d. A bare ? clears the old query, while #s keeps it.
// Surplus .. steps stop at the root, and dots in a query or in a name such as ..g stay. User
// information ends at the last @. The last row has a scheme but no //: scheme and host stay those
// of the previous URL, and the path is taken as it is.
TEST(Url, Locations) {
  const Url previous = splitUrl("https://user:secret@a:8/b/c/d?q#f");
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"g", "https a:8 /b/c/g"},
      {"./g/", "https a:8 /b/c/g/"},
      {"/g?y#s?t", "https a:8 /g?y"},
      {"?y", "https a:8 /b/c/d?y"},
      {"?", "https a:8 /b/c/d"},
      {"#s", "https a:8 /b/c/d?q"},
      {".", "https a:8 /b/c/"},
      {"..", "https a:8 /b/"},
      {"../../../g", "https a:8 /g"},
      {"g//h/../..g?x/../y", "https a:8 /b/c/g//..g?x/../y"},
      {"g/x:y", "https a:8 /b/c/g/x:y"},
      {"//h", "https h /"},
      {"//h:/x/./y", "https h /x/y"},
      {"HTTP://u@v@H:+80?y", "HTTP H:+80 /?y"},
      {"http://[::1]:9/x/../y", "http [::1]:9 /x/../y"},
      {"http:g/../h?y", "https a:8 /g/../h?y"},
  };
  for (const auto& [location, request] : cases) {
    EXPECT_EQ(requestFor(resolveLocation(previous, location)), request) << location;
  }
  EXPECT_EQ(requestFor(resolveLocation(splitUrl("http://a?q"), "g")), "http a /g");
}

TEST(Url, AnOriginIsSchemeHostAndPort) {
  const std::pair<std::string_view, bool> cases[] = {
      {"http://h/other?q", true},
      {"https://h/", false},
      {"http://other/", false},
      {"http://h:8/", false},
  };
  for (const auto& [text, same] : cases) {
    EXPECT_EQ(sameOrigin(splitUrl("http://h/"), splitUrl(text)), same) << text;
  }
}

// Brackets are removed from [::1] but stay on [a]. The scheme is compared without regard to case;
// https means 443, and ftp falls to 80 like http. Port digits may contain underscores.
TEST(Url, HostsAndPortsToConnectTo) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"HttpS://a", "a 443"},
      {"ftp://[::1]", "::1 80"},
      {"https://[a]", "[a] 443"},
      {"https://[::1]:65_535", "::1 65535"},
      {"https://a:65536", "value out of range: 65536 notin 0 .. 65535 [RangeDefect]"},
      {"https://a:-1", "value out of range: -1 notin 0 .. 65535 [RangeDefect]"},
      {"https://a:b", "invalid integer: b [ValueError]"},
  };
  for (const auto& [text, outcome] : cases) {
    // Splitting happens outside outcomeOf because a bad port does not fail here, but in
    // portNumber.
    const Url url = splitUrl(text);
    EXPECT_EQ(outcomeOf([&] { return bareHost(url) + " " + std::to_string(portNumber(url)); }),
              outcome);
  }
}

// Is interrupted so many times before each byte that it takes, and is gone after three bytes.
struct ReluctantPeer : CannedStream {
  explicit ReluctantPeer(int times) : CannedStream("", 1), interruptions(times) {}

  WriteResult write(std::string_view bytes) override {
    // An empty result, with nothing written and no error to retry, stands for a peer that is gone.
    if (received.size() == 3) return {};
    // With 50 interruptions calls 1 to 50 fail and call 51 takes a byte. With 0 the remainder is
    // always 0, so every call takes one.
    if (++writes % (interruptions + 1) != 0) return {.retry_error = EINTR};
    received += bytes.front();
    return {.written = 1};
  }

  int interruptions;
  int writes = 0;
  std::string received;
};

// Two bytes with 50 interruptions each make 100, which is still accepted; the 101st in a row is
// reported. When the peer goes away after three bytes, writeAll returns without a failure.
TEST(WriteAll, ResumesShortWritesAndRepeatsAHundredInterruptedOnes) {
  const auto outcomeOfWriting = [](std::string_view bytes, int interruptions) {
    return outcomeOf([&] {
      ReluctantPeer peer(interruptions);
      writeAll(peer, bytes);
      return peer.received;
    });
  };
  EXPECT_EQ(outcomeOfWriting("abcdef", 0), "abc");
  EXPECT_EQ(outcomeOfWriting("ab", 50), "ab");
  EXPECT_EQ(outcomeOfWriting("a", 101),
            "Interrupted system call\nAdditional info: Could not send all data. [OSError]");
}

}  // namespace
}  // namespace scraper
