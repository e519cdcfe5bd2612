#pragma once
// The end of the program, once its run is over.

namespace pg {

// Ends the program with this exit status once the run is over and what persists is written and
// closed: the sound and network workers end and the standard streams are flushed, then the
// process ends without running the libraries' own exit handlers, which free only what the
// system takes back anyway (some seventy libraries, about two milliseconds). Builds that check for
// leaks at exit end by a normal exit instead.
[[noreturn]] void endProgram(int code);

}  // namespace pg
