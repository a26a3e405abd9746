// Standard output. Everything goes through one stream, so bytes leave in program order.
#pragma once

#include <initializer_list>
#include <string_view>

namespace scraper {

using Pieces = std::initializer_list<std::string_view>;

// Writes the pieces and a line feed, then flushes. It never fails: a write error is kept for the
// next writeUnflushed() or flushOutput() to report.
void traceLine(Pieces pieces);

// Writes the pieces and nothing more. Fails with IOError at the first piece by which this or any
// earlier write has failed.
void writeUnflushed(Pieces pieces);

// Flushes. Fails with IOError if any output has been lost.
void flushOutput();

}  // namespace scraper
