// Measures the program against peers, and against itself on larger input, and prints the ratios.
// Usage: bench CA-BUNDLE FOLDER-OF-HTML-PAGES
#include <fcntl.h>
#include <libxml/HTMLparser.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "inputs.h"
#include "platform/html/parser.h"
#include "platform/html/xml_text.h"
#include "platform/json/parser.h"
#include "support/loopback_server.h"
#include "support/site.h"

namespace scraper {
namespace {

using Task = std::function<void()>;

constexpr std::size_t kRounds = 41;
constexpr std::size_t kListingsIn300KB = 1'000;
constexpr std::size_t kListingsIn15MB = 50'000;
constexpr std::size_t kTraceLinesPerListing = 9;

// A cold heap is fresh from the kernel, and page faults count. A warm one has served the task
// before.
enum class Heap { Cold, Warm };

// In a process of its own, so that no task inherits the heap of another.
double secondsFor(const Task& task, Heap heap) {
  static auto* const seconds = static_cast<double*>(
      ::mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  const pid_t child = ::fork();
  if (child == 0) {
    if (heap == Heap::Warm) {
      ::mallopt(M_MMAP_MAX, 0);
      ::mallopt(M_TRIM_THRESHOLD, -1);
      task();
    }
    const auto start = std::chrono::steady_clock::now();
    task();
    *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::_Exit(EXIT_SUCCESS);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  if (status != 0) throw std::runtime_error("a measured task failed");
  return *seconds;
}

// The median, over rounds in which the two take turns, of the time of `a` by the time of `b`.
double timeRatio(const Task& a, const Task& b, Heap heap = Heap::Cold) {
  std::vector<double> ratios(kRounds);
  for (double& ratio : ratios) ratio = secondsFor(a, heap) / secondsFor(b, heap);
  std::sort(ratios.begin(), ratios.end());
  return ratios[kRounds / 2];
}

void print(const std::string& figure, double ratio, const char* goal) {
  std::printf("%6.2f  %-12s %s\n", ratio, goal, figure.c_str());
  std::fflush(stdout);
}

void printColdAndWarm(const std::string& figure, const Task& a, const Task& b, const char* goal) {
  print(figure + ", cold heap", timeRatio(a, b, Heap::Cold), goal);
  print(figure + ", warm heap", timeRatio(a, b, Heap::Warm), goal);
}

// Gives what the command wrote to standard error.
std::string runDiscardingOutput(Command command) {
  command.output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const Ending ending = ChildProcess(command).wait();
  ::close(command.output);
  if (ending.status != 0) throw std::runtime_error(command.arguments[0] + ": " + ending.errors);
  return ending.errors;
}

void writeLinesToNowhere(std::size_t lines) {
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  for (std::size_t i = 0; i < lines; ++i) {
    if (::write(nowhere, "\n", 1) != 1) std::abort();
  }
  ::close(nowhere);
}

void measureWholeRun(const Certificate& certificate, const std::string& bundle) {
  const Reply page = replyWith("200 OK", listingsPage(kListingsIn300KB));
  const LoopbackServer server(&certificate, std::vector(3 * kRounds, page));
  const auto ours = [&] { runDiscardingOutput(scraperCommand(server.port(), bundle)); };
  const auto curl = [&] {
    runDiscardingOutput(
        {{"curl", "--silent", "--fail", "--cacert", bundle, "--connect-to",
          "::127.0.0.1:" + server.port(), std::string("https://") + LISTINGS_HOST}});
  };
  const auto flushes = [] { writeLinesToNowhere(kTraceLinesPerListing * kListingsIn300KB); };
  print("whole run on a 300 KB page / curl's download", timeRatio(ours, curl), "at most 1");
  print("of which one bare write for each trace line", timeRatio(flushes, curl), "");
}

void measurePeakMemory(const Certificate& certificate, const std::string& bundle) {
  const std::string page = listingsPage(kListingsIn15MB);
  const LoopbackServer server(&certificate, {replyWith("200 OK", page)});
  const Command timed = runUnder({"time", "--format=%M"}, scraperCommand(server.port(), bundle));
  const double peakBytes = 1024 * std::stod(runDiscardingOutput(timed));
  print("peak memory on a 15 MB page / the page", peakBytes / static_cast<double>(page.size()),
        "at most 16");
}

void measurePageParse(const std::string& what, const std::vector<std::string>& pages) {
  const auto ours = [&] {
    for (const std::string& page : pages) parseHtml(page);
  };
  const auto libxml2 = [&] {
    for (const std::string& page : pages) {
      xmlFreeDoc(htmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, "UTF-8",
                                HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
    }
  };
  xmlInitParser();
  printColdAndWarm("page parse, speed / libxml2's: " + what, libxml2, ours, "at least 2");
}

std::vector<std::string> pagesIn(const std::string& folder) {
  std::vector<std::string> pages;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().extension() == ".html") pages.push_back(readFile(file.path()));
  }
  if (pages.empty()) throw std::runtime_error("no pages in " + folder);
  return pages;
}

void measureJsonParse(const std::string& what, const std::string& text) {
  const auto rapidJson = [&] {
    if (rapidjson::Document().Parse(text.c_str()).HasParseError()) std::abort();
  };
  const auto ours = [&] { parseJson(text); };
  printColdAndWarm("JSON parse, time / RapidJSON's: " + what, ours, rapidJson, "at most 3");
}

void measureGrowth(const std::string& what, std::string (*generate)(std::size_t), std::size_t count,
                   const std::function<void(std::string_view)>& process) {
  const std::string small = generate(count);
  const std::string large = generate(8 * count);
  print("time for 8 times the " + what, timeRatio([&] { process(large); }, [&] { process(small); }),
        "at most 10");
}

void measureAll(const std::string& systemBundle, const std::string& realPages) {
  const Certificate certificate("DNS:" LISTINGS_HOST);
  const TemporaryFolder folder;
  const std::string bundle =
      folder.write("bundle.pem", readFile(systemBundle) + readFile(certificate.file()));
  measureWholeRun(certificate, bundle);
  measurePeakMemory(certificate, bundle);
  measurePageParse("300 KB of listings", {listingsPage(kListingsIn300KB)});
  measurePageParse("real pages", pagesIn(realPages));
  measureJsonParse("100 KB", listingsJson(kListingsIn300KB));
  measureJsonParse("5 MB", listingsJson(kListingsIn15MB));
  measureGrowth("cards", listingsPage, 10'000, parseHtml);
  measureGrowth("members of one object", objectWithMembers, 125'000, parseJson);
  measureGrowth("attributes of one element, parsed and printed", elementWithAttributes, 100'000,
                [](std::string_view page) { xmlText(*parseHtml(page)); });
  measureGrowth("character references", textWithReferences, 125'000, parseHtml);
}

}  // namespace
}  // namespace scraper

int main(int argc, char** argv) try {
  if (argc != 3) throw std::runtime_error("usage: bench CA-BUNDLE FOLDER-OF-HTML-PAGES");
  scraper::measureAll(argv[1], argv[2]);
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return EXIT_FAILURE;
}
