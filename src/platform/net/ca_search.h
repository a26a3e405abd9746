// The search for the system's CA certificates.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace scraper {

// Takes either a CA file or a hashed CA directory, the other being null, and gives whether it is
// accepted.
using CaOffer = std::function<bool(const char* file, const char* directory)>;

// Where Linux distributions and Android keep their CA certificates, in the order to try.
std::vector<std::string> systemCaLocations();

// Stops as soon as `offer` accepts something; false if it never does. Bundles are told from
// directories by their suffix alone. Where a directory does not serve as a hashed one, its files
// are tried as bundles, so only one of them ends up trusted.
bool searchCaLocations(const std::vector<std::string>& locations, const CaOffer& offer);

}  // namespace scraper
