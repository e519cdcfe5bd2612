#pragma once
// The runtime's debug log: a trace on stderr plus an in-memory ring that tests read back.
// Safe to call from any thread (the audio callback may log).
#include <string>
#include <string_view>
#include <vector>

namespace pg::log {

// Debug lines reach stderr only when verbose (off by default); warnings whenever the echo is on.
void debug(std::string_view text);   // stderr "[debug] text" when verbose, and the ring
void warn(std::string_view text);    // stderr "[warn] text" unless muted, and the ring
std::vector<std::string> recent();   // the last 1000 lines, oldest first, without prefixes
void clearRecent();
void setEcho(bool toStderr);         // tests turn the stderr echo off
void setVerbose(bool on);

}  // namespace pg::log
