// End to end: the real executable against an HTTPS server on loopback.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "support/helpers.h"
#include "support/loopback_server.h"
#include "support/site.h"

namespace scraper {
namespace {

using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

const std::string kTarget = "immobilien/marktplatz/lenzburg/mieten?page=2";
// Constants in one source file are initialised in the order of their definition, so this must stay
// below `kTarget`, and `kChain` below `kFrame`.
const std::string kUrlLines = "URL:\ngiven url is: https://" LISTINGS_HOST "/" + kTarget + "\n";
// The last trace line of a run that gets through the descriptors. What follows it is the report on
// the JSON.
const std::string kEndOfTrace = "No html_tag specified, return whole context as string\n";
// One line of the call chain up to the function's name, with any line number. The path may hold
// only lower-case letters, underscores and slashes, so a source file with a digit in its name
// would not match.
const std::string kFrame = "src/[a-z_/]+\\.cpp\\([0-9]+\\) +";
const std::string kChain = kFrame + "run\n(" + kFrame + "[A-Za-z_]+\n)*";

// The JSON goes in as it is, so a case can close the script element itself and open another.
std::string pageWith(const std::string& json) {
  return R"(<html><script type="application/json">)" + json + "</script></html>";
}

// The failure report: the chain from the run down, then the message.
void expectFailure(const Ending& ending, const std::string& message) {
  // The first pattern must match the whole of standard error, which rules out stray lines. The
  // message is compared literally, since it can hold characters such as the brackets of
  // "[IOError]".
  EXPECT_EQ(ending.status, 1);
  EXPECT_THAT(ending.errors, MatchesRegex(kChain + "Error: [^\n]*\n"));
  EXPECT_THAT(ending.errors, EndsWith("\nError: unhandled exception: " + message + "\n"));
}

// Here `errors` is a regular expression that may match anywhere, so callers anchor it with ^ and $
// where nothing else may be printed.
void expectAbruptEnd(const Ending& ending, const std::string& output, const std::string& errors) {
  EXPECT_EQ(ending.status, 1);
  EXPECT_EQ(ending.output, output);
  EXPECT_THAT(ending.errors, ContainsRegex(errors));
}

// Runs the program as a child process against a server of the test's own. GoogleTest builds a new
// fixture for each test, so no test sees another's state.
class Program : public testing::Test {
 protected:
  Command commandFor(const LoopbackServer& server) const {
    return scraperCommand(server.port(), certificate.file());
  }

  // Every run that gets as far as the request must close its connection in good order.
  Ending runAgainst(const Reply& reply, int output = -1) const {
    LoopbackServer server(&certificate, {reply});
    Command command = commandFor(server);
    command.output = output;
    Ending ending = ChildProcess(command).wait();
    EXPECT_TRUE(server.finish().at(0).notified_close);
    return ending;
  }

  // With `output` left at -1, the tests find the program's output in the ending. Otherwise it is a
  // descriptor for the program to write to.
  Ending runOn(const std::string& page, int output = -1) const {
    return runAgainst(replyWith("200 OK", page), output);
  }

  // Compares the whole output, trace included, so a changed trace line in the program needs the
  // same change in the expected file.
  static void expectDemoOutput(const Ending& ending) {
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(ending.errors, "");
    EXPECT_EQ(ending.output, kUrlLines + readFile(SOURCE_DIR "/tests/demo_page_output.txt"));
  }

  // Made out to the host name that the program also sends in its Host header, although the server
  // is on loopback.
  const Certificate certificate{"DNS:" LISTINGS_HOST};
  const std::string demoPage = readFile(SOURCE_DIR "/demo/page.html");
};

TEST_F(Program, ScrapesAPageWhateverItsArgumentsAndEnvironment) {
  LoopbackServer server(&certificate, {replyWith("200 OK", demoPage)});
  const TemporaryFolder folder;
  Command command = commandFor(server);
  command.arguments.emplace_back("--help");
  // This configuration would cap OpenSSL at TLS 1.0. The output must be the usual one all the
  // same, so neither the file nor the argument may have an effect.
  command.environment.push_back(
      "OPENSSL_CONF=" + folder.write("only-tls-1.0",
                                     "openssl_conf=a\n[a]\nssl_conf=b\n[b]\nsystem_default=c\n"
                                     "[c]\nMaxProtocol=TLSv1\n"));
  expectDemoOutput(ChildProcess(command).wait());
  EXPECT_THAT(server.finish().at(0).requests.at(0),
              StartsWith("GET /" + kTarget + " HTTP/1.1\r\nHost: " LISTINGS_HOST "\r\n"));
}

TEST_F(Program, ScrapesAPageFromOpenSslsOwnServer) {
  const TemporaryFolder site;
  // With -WWW, s_server looks up the requested path under its current folder, so the page is
  // stored under the full target, query included.
  site.write(kTarget, demoPage);
  // Port 0 lets the system choose a free port, which the server then prints in its ACCEPT line.
  const ChildProcess server(
      {{"env", "--chdir", site.path(), "openssl", "s_server", "-WWW", "-accept", "127.0.0.1:0",
        "-cert", certificate.file(), "-key", certificate.keyFile()}});
  // Waits for the line break too, as the port could otherwise be read while only part of it has
  // arrived.
  while (!testing::Value(server.outputSoFar(), ContainsRegex("ACCEPT .*\n"))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const std::string banner = server.outputSoFar();
  // std::stoi stops at the line break: a banner that ends in ":43210" gives "43210".
  const std::string port = std::to_string(std::stoi(banner.substr(banner.rfind(':') + 1)));
  expectDemoOutput(ChildProcess(scraperCommand(port, certificate.file())).wait());
}

TEST_F(Program, Reports) {
  const std::string rule = "WWWWWWWWWWWWWWW\n";
  // Pairs of JSON and the report expected for it. Among the rules they fix: a repeated key keeps
  // its first place but takes the later value; an integer beyond the signed 64-bit range is
  // reported with all its digits; the fragment \",by = r" is dropped from the text, without which
  // that case would not parse; and only the first script counts, so the broken JSON in the second
  // does no harm.
  const std::pair<std::string, std::string> cases[] = {
      {R"("x")", ""},
      {"[]", ""},
      {R"({"a":null,"b":true,"c":1,"d":1.5})", ""},
      {R"({"a":"1","r":12345678901234567890,"a":"\n"})",
       "String: H-\"\\n\"\nString: H-12345678901234567890\n"},
      {R"({"l":[],"o":{}})",
       "Key: l\nArray Elements: @[]\nArray Length0\n" + rule + "|H-o\nchilds: \n"},
      {R"({"":{"a\n":{"b":"v"}}})",
       "|H-\nchilds: \nH-a\n [JObject] \n|H--a\n\nchilds: \nH--b [JString] \nString: "
       "H--a\n-\"v\"\n"},
      {R"([["s"],{"k":{"m":null}}])",
       "Key: \nArray Elements: @[[\"s\"], {\"k\":{\"m\":null}}]\nArray Length2\n" + rule +
           "\nnode , b: [\"s\"]array_node_len: 1 ,subkind: JArraymainkind: JArray\n"
           "Key: \nArray Elements: @[\"s\"]\nArray Length1\n" +
           rule +
           "\nnode , b: \"s\"array_node_len: 0 ,subkind: JStringmainkind: JArray\n"
           "\nnode , b: {\"k\":{\"m\":null}}array_node_len: 1 ,subkind: JObjectmainkind: JArray\n"
           "|H--k\nchilds: \nH--m [JNull] \n"},
      {R"({"a":"x \",by = r" y"})", "String: H-\"x  y\"\n"},
      {R"({"a":"first"}</script><script type="application/json">{)", "String: H-\"first\"\n"},
  };
  for (const auto& [json, report] : cases) {
    SCOPED_TRACE(json);
    const Ending ending = runOn(pageWith(json));
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(ending.errors, "");
    // Nothing may follow the report, so an empty one means that the output stops with the trace.
    EXPECT_THAT(ending.output, EndsWith(kEndOfTrace + report));
  }
}

TEST_F(Program, FailsBeforeAnyOutputWithoutCaCertificates) {
  // No server is started, since the run must fail before it prints even the URL lines.
  const Ending ending = ChildProcess(scraperCommand("0", "/nonexistent")).wait();
  expectFailure(ending, "No SSL/TLS CA certificates found. [IOError]");
  EXPECT_EQ(ending.output, "");
}

TEST_F(Program, FailsWhenTheFetchDoes) {
  const Ending ending = runAgainst(replyWith("404 Not Found", demoPage));
  expectFailure(ending, "404 Not Found [HttpRequestError]");
  // The reply carries the demo page, yet nothing of it may be scraped once the status is an error.
  EXPECT_EQ(ending.output, kUrlLines);
}

TEST_F(Program, FailsOnAPageWithoutJson) {
  const Ending ending = runOn("only text");
  expectFailure(ending, "index out of bounds, the container is empty [IndexDefect]");
  // Stricter than the general check: the chain must consist of exactly these two calls.
  EXPECT_THAT(ending.errors, MatchesRegex(kFrame + "run\n" + kFrame + "checkIndex\nError.*"));
  // The 0 is the number of candidates that selectContext traces for the last descriptor, just
  // before its whole context is taken.
  EXPECT_THAT(ending.output, EndsWith("\n0\n" + kEndOfTrace));
}

TEST_F(Program, FailsOnBadJson) {
  const Ending ending = runOn(pageWith(R"({"a" 1})"));
  // Counting from 1, column 6 is the digit, which comes where the colon should be.
  expectFailure(ending, "input(1, 6) Error: : expected [JsonParsingError]");
  EXPECT_THAT(ending.output, EndsWith(kEndOfTrace));
}

TEST_F(Program, FailsWhenItsOutputIsLost) {
  // Every write to this device fails as if the disk were full.
  const int fullDisk = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  expectFailure(runOn(pageWith("[1]"), fullDisk), "errno: 28 `No space left on device` [IOError]");
  ::close(fullDisk);

  std::array<int, 2> pipe{};
  ASSERT_EQ(::pipe2(pipe.data(), O_CLOEXEC), 0);
  ::close(pipe[0]);
  // The reading end is closed by now, so writing gives EPIPE. The program must report that as an
  // error and not die of SIGPIPE.
  const Ending ending = runOn(pageWith(R"({"a":{}})"), pipe[1]);
  ::close(pipe[1]);
  expectFailure(ending, "errno: 32 `Broken pipe` [IOError]");
  EXPECT_THAT(ending.errors, HasSubstr(" do_loop\n"));
}

TEST_F(Program, SendsNoOutputToTheServerWhenStandardOutputIsClosed) {
  LoopbackServer server(&certificate, {replyWith("200 OK", pageWith("[1]"))});
  // The shell closes descriptor 1 and then becomes the program, which it gets as $0. The next
  // descriptor opened would take the free number; if that were the socket, printed text would go
  // to the server.
  const Command command = runUnder({"sh", "-c", R"(exec "$0" >&-)"}, commandFor(server));
  expectFailure(ChildProcess(command).wait(), "errno: 9 `Bad file descriptor` [IOError]");
  EXPECT_TRUE(server.finish().at(0).notified_close);  // Stray bytes would have broken the stream.
}

TEST_F(Program, ReportsASignalAndEndsByIt) {
  const std::pair<int, std::string> cases[] = {{SIGINT, "SIGINT: Interrupted by Ctrl-C"},
                                               {SIGSEGV, "SIGSEGV: Invalid memory access"},
                                               {SIGABRT, "SIGABRT: Abnormal termination"},
                                               {SIGFPE, "SIGFPE: Arithmetic error"},
                                               {SIGILL, "SIGILL: Illegal instruction"}};
  for (const auto& [number, message] : cases) {
    // The reply breaks off within its headers, so the program is still waiting for the rest when
    // the signal comes.
    LoopbackServer server(&certificate, {{"HTTP/1.1 200 and no more"}});
    ChildProcess program(runUnder({"prlimit", "--core=0"}, commandFor(server)));
    // Once the request has arrived, the URL lines have been printed and the program is inside the
    // fetch.
    server.waitForFirstRequest();
    program.signal(number);
    const Ending ending = program.wait();
    // A negative status stands for death by that signal: after its report the program must still
    // end by it, not by a plain exit.
    EXPECT_EQ(ending.status, -number);
    EXPECT_EQ(ending.output, kUrlLines);
    EXPECT_THAT(ending.errors, MatchesRegex(kChain + message + "\\.\n"));
  }
}

TEST_F(Program, ReportsEvenTheOverflowOfATinyStack) {
  // Just below the 1000 levels that reach the call depth limit in the next test, so that the stack
  // runs out first.
  const LoopbackServer server(&certificate, {replyWith("200 OK", repeated("<div>", 990))});
  const Ending ending =
      ChildProcess(runUnder({"prlimit", "--stack=100000", "--core=0"}, commandFor(server))).wait();
  EXPECT_EQ(ending.status, -SIGSEGV);
  // The report can only appear if the handler runs on a stack of its own, as the ordinary one is
  // used up.
  EXPECT_THAT(ending.errors, EndsWith("\nSIGSEGV: Invalid memory access.\n"));
}

TEST_F(Program, EndsAtTheCallDepthLimitWithoutCleaningUp) {
  // One case for each recursion: nested elements while the page is read, and nested objects while
  // the JSON is reported. The frame name tells which of them hit the limit.
  const std::pair<std::string, std::string> cases[] = {
      {repeated("<div>", 1000), " readContent\n"},
      {pageWith(repeated(R"({"":)", 1001) + "0" + repeated("}", 1001)), " do_another_loop\n"}};
  for (const auto& [page, frame] : cases) {
    LoopbackServer server(&certificate, {replyWith("200 OK", page)});
    const Ending ending = ChildProcess(commandFor(server)).wait();
    EXPECT_EQ(ending.status, 1);
    // One line for each of the 2000 calls and one for the message.
    EXPECT_EQ(std::count(ending.errors.begin(), ending.errors.end(), '\n'), 2001);
    EXPECT_THAT(ending.errors, HasSubstr(frame));
    EXPECT_THAT(
        ending.errors,
        EndsWith("\nError: call depth limit reached in a debug build (2000 nested calls).\n"));
    // The opposite of what runAgainst demands, which is why this test drives the server itself:
    // the process ends without closing the connection in good order.
    EXPECT_FALSE(server.finish().at(0).notified_close);
  }
}

TEST_F(Program, EndsWhenMemoryRunsOut) {
  // 80 << 20 is 83,886,080 bytes, more than the whole address space of 64,000,000 bytes allowed
  // below, so the page cannot be held.
  const LoopbackServer server(&certificate, {replyWith("200 OK", std::string(80 << 20, 'x'))});
  Command command = commandFor(server);
#ifdef SCRAPER_SANITIZED
  // The sanitizer cannot live in a small address space, but has a limit of its own. Its operator
  // new never calls the new-handler, so the library's must come first.
  command.environment.back() += " libstdc++.so.6";
  const std::string errors = "\nout of memory\n$";  // after the sanitizer's warning
#else
  command = runUnder({"prlimit", "--as=64000000"}, command);
  const std::string errors = "^out of memory\n$";
#endif
  expectAbruptEnd(ChildProcess(command).wait(), kUrlLines, errors);
}

TEST_F(Program, EndsWhenOpenSslCannotBeLoaded) {
  const TemporaryFolder libraries;
  Command command = scraperCommand("0", certificate.file());
  // The loader searches this folder before the system's own, so what is put there hides the
  // installed libraries.
  command.environment.push_back("LD_LIBRARY_PATH=" + libraries.path());

  // A library that loads but has no OpenSSL functions: loading succeeds and the first required
  // import fails.
  std::filesystem::create_symlink(TEST_SITE_FILE, libraries.pathOf("libssl.so.3"));
  expectAbruptEnd(ChildProcess(command).wait(), "", "^could not import: SSL_[A-Za-z_]+\n$");

  // These files are found first but are not libraries, so dlopen fails on them. The message lists
  // the suffixes as loadFirst joins them; the bar before the closing bracket shows that the last
  // one is empty.
  for (const char* name : {"libcrypto.so.3", "libcrypto.so.1.1", "libcrypto.so"}) {
    libraries.write(name, "no library");
  }
  expectAbruptEnd(ChildProcess(command).wait(), "",
                  "^could not load: libcrypto\\.so\\(\\.3\\|\\.1\\.1\\|.*\\|\\.10\\|\\)\n$");
}

}  // namespace
}  // namespace scraper
