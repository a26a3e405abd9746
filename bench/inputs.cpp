#include "inputs.h"

#include <string_view>

namespace scraper {
namespace {

// Repeats the pattern, with a six-digit or longer serial number for each "%" in it.
std::string numbered(std::string_view pattern, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string serial = std::to_string(100'000 + i);
    for (const char byte : pattern) {
      text += byte == '%' ? std::string_view(serial) : std::string_view(&byte, 1);
    }
  }
  return text;
}

}  // namespace

std::string listingsJson(std::size_t listings) {
  constexpr std::string_view kItem =
      R"({"id":%,"title":"Helle Wohnung Nr. %","rent":1850,"rooms":3.5,"town":"Lenzburg",)"
      R"("new":true},)";
  return R"({"listings":[)" + numbered(kItem, listings) + "null]}";
}

std::string listingsPage(std::size_t listings) {
  constexpr std::string_view kCard =
      R"(<div class="card css-19re50j"><a href="/inserat/%"><img src="/img/%.jpg" alt="Foto"></a>)"
      R"(<p class="css-svet6u">CHF 1850</p><p>Helle Wohnung mit Balkon, ruhig gelegen, Nr. %</p>)"
      "</div>\n";
  return "<!DOCTYPE html>\n<html><head><title>Mieten</title></head><body>\n" +
         numbered(kCard, listings) + R"(<script type="application/json">)" +
         listingsJson(listings) + "</script></body></html>\n";
}

std::string objectWithMembers(std::size_t members) {
  return "{" + numbered(R"("member %":%,)", members) + "}";
}

std::string elementWithAttributes(std::size_t attributes) {
  return "<p" + numbered(R"( data-%="%")", attributes) + ">";
}

std::string textWithReferences(std::size_t references) {
  return "<p>" + numbered("&amp;&hellip;&#%;&uuml;", references / 4);
}

}  // namespace scraper
