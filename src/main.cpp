// The run, and the report of the embedded JSON document's structure.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/html/parser.h"
#include "platform/json/compact_text.h"
#include "platform/json/parser.h"
#include "platform/net/http_client.h"
#include "platform/net/openssl.h"
#include "platform/runtime/checks.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/fatal.h"
#include "platform/runtime/output.h"
#include "platform/runtime/process.h"
#include "platform/text/strings.h"
#include "scrap.h"

namespace scraper {
namespace {

constexpr std::string_view kPageUrl =
    "https://" LISTINGS_HOST "/immobilien/marktplatz/lenzburg/mieten?page=2";

// Taken out of the JSON text before it is parsed.
constexpr std::string_view kRemovalText = R"(\",by = r")";

EntryList descriptorTable() {
  return {
      {.name = "test",
       .html_tag = "p",
       .html_context_tag = "div",
       .html_context_attrs = "class",
       .html_context_key = "css-19re50j",
       .aattrs = "class",
       .attrs_key = "css-svet6u"},
      {.name = "script-json",
       .html_context_tag = "script",
       .html_context_attrs = "type",
       .html_context_key = "application/json"},
  };
}

// In the report, `path` leads to the container in which `jnode` was found, and `key` is its member
// name there, if it has one. Each procedure leaves `path` as it found it.
void do_loop(const JsonValue& jnode, std::string& path, const std::string& key);
void do_array_loop(const JsonValue& jnode, std::string& path, const std::string& key);

// The walk: reports the objects, arrays and strings among an object's members, or an array itself.
void do_another_loop(const JsonValue& jnode, std::string& path) {
  const CallGuard guard;
  if (lengthOf(jnode) == 0) return;
  if (kindOf(jnode) == JsonKind::JArray) return do_array_loop(jnode, path, "");
  for (const JsonMember& member : copyMembers(jnode)) {
    const JsonValue& value = memberOf(jnode, member.key);
    switch (kindOf(value)) {
      case JsonKind::JObject: do_loop(value, path, member.key); break;
      case JsonKind::JArray: do_array_loop(value, path, member.key); break;
      case JsonKind::JString: traceLine({"String: ", path, "-", compactText(value)}); break;
      default: break;
    }
  }
}

// The object report.
void do_loop(const JsonValue& jnode, std::string& path, const std::string& key) {
  const CallGuard guard;
  std::string innerPath = path + "-" + key;
  writeUnflushed({"|", innerPath});
  writeUnflushed({"\n"});
  traceLine({"childs: "});
  for (const JsonMember& member : copyMembers(jnode)) {
    // Listed under `path`, not `innerPath`, on purpose.
    writeUnflushed({path + "-" + member.key, " [", kindName(memberOf(jnode, member.key)), "] \n"});
  }
  do_another_loop(jnode, innerPath);
}

std::string elementsText(const JsonValue& array) {
  std::string text = "@[";
  std::string_view separator;
  for (const JsonRef& element : copyElements(array)) {
    text += separator;
    appendCompactText(text, *element);
    separator = ", ";
  }
  text += ']';
  return text;
}

// The array report.
void do_array_loop(const JsonValue& jnode, std::string& path, const std::string& key) {
  const CallGuard guard;
  traceLine({"Key: ", key});
  traceLine({"Array Elements: ", elementsText(jnode)});
  traceLine({"Array Length", std::to_string(lengthOf(jnode))});
  traceLine({"WWWWWWWWWWWWWWW"});
  // Extended in place: to copy a long path for each of many small arrays would take quadratic time.
  const std::size_t outerLength = path.size();
  path.append("-").append(key);
  for (const JsonRef& element : copyElements(jnode)) {
    traceLine({"\nnode , b: ", compactText(*element),
               "array_node_len: ", std::to_string(lengthOf(*element)),
               " ,subkind: ", kindName(*element), "mainkind: ", kindName(jnode)});
    do_another_loop(*element, path);
  }
  path.resize(outerLength);
}

void run() {
  const CallGuard guard;
  HttpClient client(sharedTlsContext(), HeaderTable());
  traceLine({"URL:"});
  const std::string_view url = kPageUrl;
  traceLine({"given url is: ", url});

  // What these steps make is released, last first, before the client is closed.
  const auto fetchAndReport = [&] {
    const std::string html = client.fetch(url);
    const HtmlNodeRef node = parseHtml(html);

    EntryList entry = descriptorTable();
    traceLine({"###########"});
    getEntryFromHtml(entry, *node);

    const std::vector<std::string>& jsonScripts = entry[1].content;
    checkIndex(0, jsonScripts.size());
    const std::string jsonString = removeBounded(jsonScripts[0], kRemovalText);
    const JsonRef jsonNode = parseJson(jsonString);
    std::string path = "H";
    do_another_loop(*jsonNode, path);
    flushOutput();
  };
  withCleanUp(fetchAndReport, [&] { client.close(); });
}

}  // namespace
}  // namespace scraper

int main() {
  scraper::setUpProcess();
  scraper::openSsl();  // Loaded now, so that a missing library ends the process before any output.
  scraper::prepareHeap();
  try {
    scraper::run();
  } catch (const scraper::Failure& failure) {
    scraper::exitAtOnce(failure.report());
  }
}
