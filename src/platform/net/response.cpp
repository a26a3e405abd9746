//   response = { interim-head } head [ body ]
//   head     = "HTTP/" version status-text line-end { name ":" value line-end } line-end
//   body     = chunks | counted bytes | everything up to the end of the stream
//   chunks   = { size [ ";" extension ] line-end bytes CR LF } "0" line-end { trailer } line-end
#include "platform/net/response.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/net/decimal.h"
#include "platform/runtime/checks.h"
#include "platform/runtime/failure.h"
#include "platform/text/cursor.h"

namespace scraper {
namespace {

constexpr std::size_t kMostHeaderNames = 10'000;
constexpr int kSwitchingProtocols = 101;
constexpr int kNoContent = 204;
constexpr ByteSet kWhiteSpace(" \t\n\v\f\r");

[[noreturn]] void failProtocol(std::string message) {
  fail(FailureKind::ProtocolError, std::move(message));
}

// Narrows the view without copying, so the result is valid only as long as the caller's text.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && kWhiteSpace.contains(text.front())) text.remove_prefix(1);
  while (!text.empty() && kWhiteSpace.contains(text.back())) text.remove_suffix(1);
  return text;
}

std::string readHeadLine(BufferedReader& reader) {
  std::optional<std::string> line = reader.readLine();
  if (!line) failProtocol("Connection was closed before full request has been made");
  return std::move(*line);
}

// Splits "HTTP/1.1 200 OK" into the version "1.1" and the status "200 OK". The number is left for
// statusCode().
void parseStatusLine(const std::string& line, Response& response) {
  Cursor cursor(line);
  if (!equalsIgnoringCase(cursor.take(5), "HTTP/")) {
    failProtocol("invalid http version, `" + line + "`");
  }
  response.version = cursor.take(3);
  if (response.version != "1.1" && response.version != "1.0") {
    failProtocol("unsupported http version");
  }
  cursor.takeWhile(kWhiteSpace);
  response.status = cursor.rest();
}

// The name is not trimmed, so "Content-Length : 5" names no header that we know.
void parseHeaderLine(std::string_view line, HeaderTable& headers) {
  Cursor cursor(line);
  const std::string_view name = cursor.takeUntil(":");
  if (name.empty() || !cursor.skip(':')) failProtocol("invalid headers");
  headers.add(name, trimmed(cursor.rest()));
  // Counts distinct names; a repeated one joins an existing entry.
  if (headers.fields().size() > kMostHeaderNames) failProtocol("too many headers");
}

// Reads the first three characters as the code, so "200 OK" gives 200.
int statusCode(std::string_view status) {
  constexpr std::size_t kCodeLength = 3;
  // A status such as "20" is stopped at index 2; substr() alone would quietly give the shorter
  // text.
  for (std::size_t index = 0; index < kCodeLength; ++index) checkIndex(index, status.size());
  const std::int64_t code = parseDecimal(status.substr(0, kCodeLength));
  // parseDecimal() allows a sign, so "-10" gets as far as this check.
  checkRange(code, 0, 599);
  return static_cast<int>(code);
}

Response readHead(BufferedReader& reader) {
  const CallGuard guard;
  Response response;
  parseStatusLine(readHeadLine(reader), response);
  // No line with characters can equal the marker, because readLine() strips CR and LF. The loop
  // therefore stops exactly at the empty line.
  for (std::string line; (line = readHeadLine(reader)) != BufferedReader::kEmptyLine;) {
    parseHeaderLine(line, response.headers);
  }
  // Comes after the header loop, so a bad code is reported only once the whole head has been read.
  response.code = statusCode(response.status);
  return response;
}

[[noreturn]] void failCutShort() {
  failProtocol("Server terminated connection prematurely");
}

// Reads the hexadecimal size in front of any extension: "1a;x=y" gives 26. Zero marks the last
// chunk.
std::size_t readChunkSize(BufferedReader& reader) {
  const std::optional<std::string> line = reader.readLine();
  if (!line) failCutShort();
  const std::string_view digits = Cursor(*line).takeUntil(";");
  std::uint64_t size = 0;
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), size, 16);
  // The digits must fill the text: in "1a " parsing stops at the space, short of the end, and the
  // line is refused. An empty line arrives as CR LF and fails as well.
  if (error != std::errc() || end != digits.end() || !std::in_range<std::int64_t>(size)) {
    failProtocol("Invalid chunk size: " + *line);
  }
  return size;
}

// The body is complete by now, so the peer may close here.
void skipTrailer(BufferedReader& reader) {
  std::optional<std::string> line = reader.readLine();
  while (line && *line != BufferedReader::kEmptyLine) line = reader.readLine();
}

// Gathers the chunks in one string until a size of zero.
std::string readChunkedBody(BufferedReader& reader) {
  const CallGuard guard;
  std::string body;
  while (const std::size_t size = readChunkSize(reader)) {
    std::string lineEnd;  // Dropped unseen.
    // The two bytes after the data are its line ending. Left unread, they would reach
    // readChunkSize() as an empty line.
    if (!reader.readInto(body, size) || !reader.readInto(lineEnd, 2)) failCutShort();
  }
  // Reads past the closing empty line, so that the next response on this connection starts at its
  // status line.
  skipTrailer(reader);
  return body;
}

std::string readCountedBody(BufferedReader& reader, std::int64_t length) {
  const CallGuard guard;
  std::string body;
  // A length of zero or less gives an empty body without touching the reader. It must not get to
  // the cast, which would turn -1 into the largest size_t.
  if (length <= 0 || reader.readInto(body, static_cast<std::size_t>(length))) return body;
  if (body.empty()) failProtocol("Got disconnected while trying to read body.");
  failProtocol("Received length doesn't match expected length. Wanted " + std::to_string(length) +
               " got: " + std::to_string(body.size()));
}

// Chooses the framing in order of precedence: chunks first, then a stated length, and the end of
// the stream last.
std::string readBody(BufferedReader& reader, const Response& head) {
  const CallGuard guard;
  if (equalsIgnoringCase(head.headers.first("Transfer-Encoding"), "chunked")) {
    return readChunkedBody(reader);
  }
  // first() gives the empty text for a missing header too, so an empty length counts as none.
  if (const std::string_view length = head.headers.first("Content-Length"); !length.empty()) {
    return readCountedBody(reader, parseDecimal(length));
  }
  // On a connection that is kept alive, a body without a length is empty.
  std::string body;
  // Only the end of the stream can mark the end of such a body, so it is awaited if the server
  // closes, speaks 1.0 or sends no "Connection" value. With "keep-alive" on 1.1, waiting could
  // block for as long as the server holds the connection open.
  if (closesConnection(head) || head.version == "1.0" || head.headers.first("Connection").empty()) {
    // This count is never reached, so the result is false by design and is ignored. Meeting the
    // end also sets ended(), which makes HttpClient drop the connection.
    reader.readInto(body, std::numeric_limits<std::size_t>::max());
  }
  return body;
}

bool isInterim(const Response& response) {
  // Code 103 gives 1 here and is passed over. Code 101 is a final answer, after which no further
  // HTTP head is due.
  return response.code / 100 == 1 && response.code != kSwitchingProtocols;
}

}  // namespace

Response readResponse(BufferedReader& reader) {
  const CallGuard guard;
  Response response = readHead(reader);
  while (isInterim(response)) response = readHead(reader);
  // A 204 has no body by definition. Without this test, one that lacks a "Connection" header would
  // be read until the stream ends.
  if (response.code != kNoContent) response.body = readBody(reader, response);
  return response;
}

// Two callers depend on this: readBody() to read up to the end of the stream, and HttpClient to
// give up the connection.
bool closesConnection(const Response& response) {
  return equalsIgnoringCase(response.headers.first("Connection"), "close");
}

bool isRedirect(const Response& response) {
  const int code = response.code;
  // Other codes from 300 to 399, such as 304, count as final responses, and fetch() returns their
  // bodies.
  return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

Url redirectTarget(const Response& response, const Url& requested) {
  const CallGuard guard;
  // A missing header and an empty one look alike here, and both fail.
  const std::string_view location = response.headers.first("Location");
  if (location.empty()) failProtocol("location header expected");
  return resolveLocation(requested, location);
}

}  // namespace scraper
