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

// Offers what the locations hold until one offer is accepted, and gives whether one was. A location
// that ends in ".pem" or ".crt" is a file. Any other is a directory, which is offered whole if it
// holds a "*.0" file, and then file by file in name order.
bool searchCaLocations(const std::vector<std::string>& locations, const CaOffer& offer);

}  // namespace scraper
