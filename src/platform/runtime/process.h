#pragma once

namespace scraper {

// To be called before anything else. From then on:
// - SIGINT, SIGSEGV, SIGABRT, SIGFPE and SIGILL write the call chain and a message to standard
//   error, and then take their default action;
// - SIGPIPE is ignored;
// - `new` never throws: it calls exitOutOfMemory instead;
// - no new descriptor can take the place of a closed standard stream.
void setUpProcess();

// Readies the heap for a page of ordinary size. Load shared libraries first: in a small address
// space, the heap could take the room that they need.
void prepareHeap();

}  // namespace scraper
