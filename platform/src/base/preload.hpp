#pragma once
// Shared libraries loaded ahead of their first use. The dynamic loader takes one library at a
// time, and no thread can start while it works (a new thread's storage is set up under the same
// lock), so a program that will need several later has one thread load them all, started before
// any other: the libraries then load while the program sets up, and its own threads start
// between them.
#include <vector>

namespace pg {

// Loads the libraries by soname, in this order, on a thread of its own that the end of the
// program waits for; they stay loaded for the rest of the run. Only a head start: each user
// opens its library as before (at once, when loaded here) and reports what is missing. Later
// calls do nothing.
void preloadLibraries(std::vector<const char*> sonames);

}  // namespace pg
