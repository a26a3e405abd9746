/*
 * Checks how a response is read from a stream of prepared bytes: its status, its body and where
 * reading stops. outcomeOfReading reads one response and then whatever remains, so a case also
 * shows if too much or too little was consumed, which matters when a connection is reused.
 * expectOutcomes runs each case twice, byte by byte and in one piece, since the result must not
 * depend on how the bytes arrive.
 */
#include "platform/net/response.h"

#include <gtest/gtest.h>

#include "support/canned_stream.h"
#include "support/helpers.h"

namespace scraper {
namespace {

// Ends after the status line, so that cases can add header lines and must close the head
// themselves; kChunked already includes the empty line.
const std::string kOk = "HTTP/1.1 200 OK\r\n";
const std::string kChunked = kOk + "Transfer-Encoding: chunked\r\n\r\n";

// "STATUS|BODY|WHAT IS LEFT UNREAD", or the failure.
std::string outcomeOfReading(std::string_view bytes, std::size_t pieceSize) {
  return outcomeOf([&] {
    CannedStream stream(bytes, pieceSize);
    BufferedReader reader(stream);
    const Response response = readResponse(reader);
    std::string outcome = response.status + "|" + response.body + "|";
    // What is left cannot be longer than the input, so this limit takes in everything unread.
    reader.readInto(outcome, bytes.size());
    return outcome;
  });
}

void expectOutcomes(std::initializer_list<std::pair<std::string, std::string>> cases) {
  for (const auto& [bytes, outcome] : cases) {
    // Shortened because some inputs are over a million characters long.
    SCOPED_TRACE(bytes.substr(0, 200));
    EXPECT_EQ(outcomeOfReading(bytes, 1), outcome);
    EXPECT_EQ(outcomeOfReading(bytes, bytes.size()), outcome);
  }
}

// CR, LF and CR LF each end a line, and an empty line appears in a message as CR LF. The first
// three characters of the status must form a number from 0 to 599: a shorter status fails on the
// index it lacks, 2x0 as a number and 600 on its range.
TEST(Response, Heads) {
  const std::string closedEarly =
      "Connection was closed before full request has been made [ProtocolError]";
  expectOutcomes({
      {"http/1.0\t 200 fine \nA:\rB: c\r\n\rbody", "200 fine |body|"},
      {"HTTP/1.1+1_x\r\n\r\nbody", "+1_x|body|"},
      {"", closedEarly},
      {kOk + "A: b", closedEarly},
      {kOk + "\r", closedEarly},
      {"SSH-2.0\r\n", "invalid http version, `SSH-2.0` [ProtocolError]"},
      {"\n" + kOk, "invalid http version, `\r\n` [ProtocolError]"},
      {"HTTP/2 200\r\n", "unsupported http version [ProtocolError]"},
      {kOk + "no colon\r\n", "invalid headers [ProtocolError]"},
      {kOk + ": no name\r\n", "invalid headers [ProtocolError]"},
      {"HTTP/1.1 \r\n\r\n", "index out of bounds, the container is empty [IndexDefect]"},
      {"HTTP/1.1 2\r\n\r\n", "index 1 not in 0 .. 0 [IndexDefect]"},
      {"HTTP/1.1 20\r\n\r\n", "index 2 not in 0 .. 1 [IndexDefect]"},
      {"HTTP/1.1 2x0 OK\r\n\r\n", "invalid integer: 2x0 [ValueError]"},
      {"HTTP/1.1 600\r\n\r\n", "value out of range: 600 notin 0 .. 599 [RangeDefect]"},
      {"HTTP/1.1 -12\r\n\r\n", "value out of range: -12 notin 0 .. 599 [RangeDefect]"},
  });
}

// The 10'000 names are distinct, and 0A equals the existing 0a, so the count stays at the limit; b
// is one too many. The longest line has 2 + 999'998 = 1'000'000 characters. With one more x the
// line is cut behind that x, and the rest is read as a new header line, which is why
// Content-Length: 1 takes effect.
TEST(Response, HeadLimits) {
  std::string names;
  for (int i = 0; i < 10'000; ++i) names += std::to_string(i) + "a:\r\n";
  const std::string longest = "A:" + repeated("x", 999'998);
  expectOutcomes({
      {kOk + names + "0A:\r\n\r\nbody", "200 OK|body|"},
      {kOk + names + "b:\r\n", "too many headers [ProtocolError]"},
      {kOk + longest + "\r\n\r\nbody", "200 OK|body|"},
      {kOk + longest + "xContent-Length: 1\r\n\r\nbody", "200 OK|b|ody"},
  });
}

// The Content-Length of the 103 head must not carry over to the final response. 101 is not passed
// over but returned.
TEST(Response, InterimHeadsArePassedOver) {
  expectOutcomes({
      {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nContent-Length: 2\r\n\r\n"
       "HTTP/1.1 500 Oops\r\n\r\nbody",
       "500 Oops|body|"},
      {"HTTP/1.1 101 Switching\r\n\r\nbody", "101 Switching|body|"},
  });
}

// Blanks around the number are dropped, and +0_4 reads as 4. Of two lengths the first counts. A
// negative length means an empty body and leaves the rest unread, while an empty value acts as if
// there were no length. The 204 has no body whatever its length says.
TEST(Response, CountedBodies) {
  const auto counted = [](const std::string& length, const std::string& rest) {
    return kOk + "content-length:" + length + "\r\n\r\n" + rest;
  };
  expectOutcomes({
      {counted("\v 4 \t", "bodynext"), "200 OK|body|next"},
      {counted("+0_4\r\nContent-Length: 1", "bodynext"), "200 OK|body|next"},
      {counted("-1", "next"), "200 OK||next"},
      {counted("", "body"), "200 OK|body|"},
      {counted("9000", repeated("x", 9001)), "200 OK|" + repeated("x", 9000) + "|x"},
      {counted("4", ""), "Got disconnected while trying to read body. [ProtocolError]"},
      {counted("9223372036854775807", "bo"),
       "Received length doesn't match expected length. Wanted 9223372036854775807 got: 2 "
       "[ProtocolError]"},
      {counted("9223372036854775808", ""), "Parsed integer outside of valid range [ValueError]"},
      {counted("4, 4", ""), "invalid integer: 4, 4 [ValueError]"},
      {counted("_4", ""), "invalid integer: _4 [ValueError]"},
      {counted("+-4", ""), "invalid integer: +-4 [ValueError]"},
      {"HTTP/1.1 204 No Content\r\nContent-Length: 4\r\n\r\nnext", "204 No Content||next"},
  });
}

// Without a length the body runs to the end of the connection, unless an HTTP/1.1 server says
// keep-alive: then it is empty and the bytes stay unread. A blank before the colon hides the
// length, and a coding list is not taken for chunked.
TEST(Response, BodiesWithoutALength) {
  expectOutcomes({
      {kOk + "Connection: Close\r\n\r\nbody", "200 OK|body|"},
      {kOk + "Connection: keep-alive\r\n\r\nnext", "200 OK||next"},
      {"HTTP/1.0 200 OK\r\nConnection: keep-alive\r\n\r\nbody", "200 OK|body|"},
      {kOk + "Content-Length : 1\r\n\r\nbody", "200 OK|body|"},
      {kOk + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", "200 OK|0\r\n\r\n|"},
  });
}

// Sizes are hexadecimal: a is 10 bytes and B is 11, with leading zeros allowed. Two bytes after a
// chunk are passed over. Chunked coding takes precedence over Content-Length, and trailer lines
// are consumed, so next stays unread. A connection that ends within the trailers still gives the
// page; one that ends before the line of the last chunk is complete does not.
TEST(Response, ChunkedBodies) {
  const std::string cutShort = "Server terminated connection prematurely [ProtocolError]";
  expectOutcomes({
      {kChunked + "a;x=y\r\n0123456789\r\n00000000000000000B\nabcdefghijk..0\r\n\r\nnext",
       "200 OK|0123456789abcdefghijk|next"},
      {kOk + "Content-Length: 1\r\nTransfer-Encoding: Chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n",
       "200 OK|ab|"},
      {kChunked + "1\r\na\r\n0\r\nA: b\r\nC: d\r\n\r\nnext", "200 OK|a|next"},
      {kChunked + "1\r\na\r\n0\r\nA: b", "200 OK|a|"},
      {kChunked + "1\r\na\r\n0", cutShort},
      {kChunked + "1\r\na\r", cutShort},
      {kChunked + "7fffffffffffffff\r\na", cutShort},
      {kChunked + "\n", "Invalid chunk size: \r\n [ProtocolError]"},
  });
  // 8000000000000000 is 2^63, one above the largest size that is accepted as a number,
  // 7fffffffffffffff. The last entry has 17 digits and would wrap to 1 in 64 bits.
  for (const std::string line :
       {"1a ", ";x", "-1", "0x1", "8000000000000000", "10000000000000001"}) {
    expectOutcomes(
        {{kChunked + line + "\r\n", "Invalid chunk size: " + line + " [ProtocolError]"}});
  }
}

}  // namespace
}  // namespace scraper
