// Generated inputs whose size grows in step with a count.
#pragma once

#include <cstddef>
#include <string>

namespace scraper {

// About 100 bytes for each listing.
std::string listingsJson(std::size_t listings);

// A card of about 200 bytes for each listing, and the listings' JSON in a script.
std::string listingsPage(std::size_t listings);

std::string objectWithMembers(std::size_t members);
std::string elementWithAttributes(std::size_t attributes);
std::string textWithReferences(std::size_t references);

}  // namespace scraper
