/*
 * Runs the HTTP client against servers on the loopback interface that play back prepared replies.
 * A test starts a LoopbackServer, fetches a URL through the fixture, which turns the page or the
 * failure into one string, and then calls finish to look at what the server saw on each
 * connection. A null certificate makes a server speak plain HTTP. After each test the fixture
 * compares the number of open descriptors with that at the start, so a leaked socket fails the
 * test.
 */
#include "platform/net/http_client.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "platform/net/tls_stream.h"
#include "support/helpers.h"
#include "support/loopback_server.h"

namespace scraper {
namespace {

using testing::ElementsAre;
using testing::IsSubsetOf;
using testing::MatchesRegex;
using testing::StartsWith;
using Then = Reply::Then;

Reply redirectTo(const std::string& location, const std::string& status = "302 Found") {
  return replyWith(status, "moved", "Location: " + location + "\r\n");
}

// The iterator's own descriptor is in the count as well, which does no harm because it is there
// both times. The path exists on Linux.
std::ptrdiff_t openDescriptors() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

class Fetch : public testing::Test {
 protected:
  // Runs when the locals of the test body, servers included, are already gone, but before the
  // fixture's own members are destroyed.
  void TearDown() override { EXPECT_EQ(openDescriptors(), descriptorsAtStart); }

  // The context is declared before the client that uses it, so it is destroyed after it. The
  // client is closed inside outcomeOf, before the outcome is handed back.
  static std::string fetch(const std::string& url, const Certificate& trusted) {
    const TlsContext context({trusted.file()});
    HttpClient client(context, {});
    return outcomeOf([&] {
      std::string body;
      withCleanUp([&] { body = client.fetch(url); }, [&] { client.close(); });
      return body;
    });
  }

  std::string fetch(const std::string& url) const { return fetch(url, certificate); }

  std::string fetchFrom(const LoopbackServer& server) const {
    return fetch("https://localhost:" + server.port());
  }

  // Must stay ahead of the certificate: members are initialised in this order, so a descriptor
  // left open while making the certificate is noticed too.
  const std::ptrdiff_t descriptorsAtStart = openDescriptors();
  const Certificate certificate{"DNS:localhost"};
};

// The user name, password and fragment of the URL must not appear in the request. The 304 reply
// has no location to follow, and its body is returned like that of a 200.
TEST_F(Fetch, SendsTheExactRequestAndClosesWithANotification) {
  LoopbackServer server(&certificate, {replyWith("304 Not Modified", repeated("page", 10'000))});
  const std::string authority = "localhost:" + server.port();
  EXPECT_EQ(fetch("https://user:secret@" + authority + "/a?b=c#d"), repeated("page", 10'000));

  const Visit& visit = server.finish().at(0);
  EXPECT_THAT(visit.requests,
              ElementsAre("GET /a?b=c HTTP/1.1\r\nHost: " + authority +
                          "\r\nConnection: Keep-Alive\r\nuser-agent: " PRODUCT_TOKEN "\r\n\r\n"));
  EXPECT_EQ(visit.server_name, "localhost");
  // A library may lack some of our ciphers, but must offer no others.
  EXPECT_FALSE(visit.offered_ciphers.empty());
  EXPECT_THAT(visit.offered_ciphers,
              IsSubsetOf({"TLS_AES_128_GCM_SHA256", "TLS_AES_256_GCM_SHA384",
                          "TLS_CHACHA20_POLY1305_SHA256", "ECDHE-ECDSA-AES128-GCM-SHA256",
                          "ECDHE-RSA-AES128-GCM-SHA256", "ECDHE-ECDSA-AES256-GCM-SHA384",
                          "ECDHE-RSA-AES256-GCM-SHA384", "ECDHE-ECDSA-CHACHA20-POLY1305",
                          "ECDHE-RSA-CHACHA20-POLY1305", "DHE-RSA-AES128-GCM-SHA256",
                          "DHE-RSA-AES256-GCM-SHA384"}));
  EXPECT_TRUE(visit.notified_close);
}

// Six replies all redirect. Five are followed, and the body of the sixth is returned as the page,
// so /6 is never asked for. The relative locations build up the path: /1/, /1/2/, /1/2/3/,
// /1/2/3/4/ and then the query ?5. Finding all requests in the first visit proves that one
// connection served them.
TEST_F(Fetch, FollowsFiveRedirectsOnOneConnection) {
  LoopbackServer server(&certificate,
                        {redirectTo("/1/", "301"), redirectTo("2/", "302"), redirectTo("3/", "303"),
                         redirectTo("4/", "307"), redirectTo("?5", "308"), redirectTo("/6")});
  EXPECT_EQ(fetchFrom(server), "moved");
  const std::vector<std::string>& requests = server.finish().at(0).requests;
  ASSERT_EQ(requests.size(), 6U);
  EXPECT_THAT(requests.back(), StartsWith("GET /1/2/3/4/?5 "));
}

// The first reply announces the close, the second connection just ends, and the third is left for
// another origin, which makes three visits. The plain server is created first because its port
// goes into the last redirect.
TEST_F(Fetch, ReconnectsAfterACloseAndForAnotherOrigin) {
  const LoopbackServer plain(nullptr, {replyWith("200 OK", "page")});
  LoopbackServer server(&certificate, {replyWith("302", "", "Location: /\r\nConnection: CLOSE\r\n"),
                                       {"HTTP/1.1 302\r\nLocation: /\r\n\r\n", Then::CloseAbruptly},
                                       redirectTo("http://127.0.0.1:" + plain.port())});
  EXPECT_EQ(fetchFrom(server), "page");
  ASSERT_EQ(server.finish().size(), 3U);
  EXPECT_TRUE(server.finish().back().notified_close);
}

// A body without a length ends with the connection, with or without a TLS notification. Statuses
// below 400 give the page; 400 gives the status line as the error. The patterns must match the
// whole outcome, hence the escaped brackets.
TEST_F(Fetch, Endings) {
  const std::string unframed = "HTTP/1.1 200 OK\r\n\r\npage";
  const std::pair<Reply, std::string> cases[] = {
      {{unframed, Then::Close}, "page"},
      {{unframed, Then::CloseAbruptly}, "page"},
      {{replyWith("200 OK", "page").bytes, Then::Reset}, "page"},
      {{"", Then::Reset}, "Connection was closed before full .* \\[ProtocolError\\]"},
      {{unframed, Then::SendPlainBytes},  // in the words of OpenSSL 3.0 or of 3.5
       "error:.*:(wrong version number|record layer failure) \\[SslError\\]"},
      {replyWith("399 Odd", "page"), "page"},
      {replyWith("400 Bad Request", "page"), "400 Bad Request \\[HttpRequestError\\]"},
      {redirectTo(""), "location header expected \\[ProtocolError\\]"},
  };
  for (const auto& [reply, outcome] : cases) {
    // The server is a temporary that lives to the end of the full expression, so it is there for
    // the whole fetch, and the next case starts with a new one.
    EXPECT_THAT(fetchFrom(LoopbackServer(&certificate, {reply})), MatchesRegex(outcome));
  }
}

// Works on TlsStream directly to control the order: the reply "x" has no line end, so readLine
// finds nothing and the server's close has been read. finish comes before shutDown, so that our
// notification meets a connection already reset.
TEST_F(Fetch, AResetAfterTheServersNotificationDoesNotFailOurs) {
  LoopbackServer server(&certificate, {{"x", Then::CloseAndReset}});
  const TlsContext context({certificate.file()});
  const auto port = static_cast<std::uint16_t>(std::stoi(server.port()));
  TlsStream stream(context, Socket::connectTo("127.0.0.1", port), "localhost");
  writeAll(stream, "\r\n\r\n");
  EXPECT_EQ(BufferedReader(stream).readLine(), std::nullopt);
  server.finish();
  EXPECT_NO_THROW(stream.shutDown());
}

TEST_F(Fetch, AResetEndsAPlainBody) {
  const LoopbackServer server(nullptr, {{"HTTP/1.1 200 OK\r\n\r\npage", Then::Reset}});
  EXPECT_EQ(fetch("http://127.0.0.1:" + server.port()), "page");
}

TEST_F(Fetch, FailsWithoutASchemeOrAListener) {
  EXPECT_EQ(fetch("//localhost/"), "No uri scheme supplied. [ValueError]");
  EXPECT_EQ(fetch("https://127.0.0.1:0/"), "Connection refused [OSError]");
}

// The name on this certificate is right, so trust is the one thing that can fail. The empty list
// of requests shows that nothing was sent to the server before the check.
TEST_F(Fetch, RefusesAnUntrustedCertificate) {
  const Certificate untrusted("DNS:localhost");
  LoopbackServer server(&untrusted, {replyWith("200 OK", "page")});
  EXPECT_THAT(fetchFrom(server), MatchesRegex("error:.*:certificate verify failed \\[SslError\\]"));
  EXPECT_THAT(server.finish().at(0).requests, ElementsAre());
}

// Each server's own certificate is trusted, so the names alone decide. An address matches an IP
// entry but not a DNS entry with the same text, and no server name is sent for it. The last host
// has a zero byte after the address, 11 characters in all: the server name is cut there, yet the
// check must still refuse the host.
TEST_F(Fetch, ChecksThatTheCertificateIsForTheHost) {
  const std::string mismatch = "SSL Certificate check failed. [SslError]";
  const struct {
    std::string names, host, server_name, outcome;
  } cases[] = {
      {"DNS:other.example,IP:127.0.0.1", "localhost", "localhost", mismatch},
      {"DNS:localhost,DNS:127.0.0.1,IP:127.0.0.2", "127.0.0.1", "", mismatch},
      {"IP:127.0.0.1", "127.0.0.1", "", "page"},
      {"IP:127.0.0.1", std::string("127.0.0.1\0x", 11), "127.0.0.1", mismatch},
  };
  for (const auto& [names, host, serverName, outcome] : cases) {
    SCOPED_TRACE(names);
    const Certificate trusted(names);
    LoopbackServer server(&trusted, {replyWith("200 OK", "page")});
    EXPECT_EQ(fetch(std::string("https://").append(host).append(":") + server.port(), trusted),
              outcome);
    EXPECT_EQ(server.finish().at(0).server_name, serverName);
    EXPECT_TRUE(server.finish().at(0).notified_close);
  }
}

}  // namespace
}  // namespace scraper
