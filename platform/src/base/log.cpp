/*
 * Keeps the latest log lines in memory and echoes them to stderr. Both levels go through write(),
 * and one mutex in the single Ring guards the lines and the settings, so calls from several
 * threads do not mix.
 */
#include "pg/base/log.hpp"

#include <cstdio>
#include <deque>
#include <mutex>

namespace pg::log {
namespace {

constexpr std::size_t kKeep = 1000;

struct Ring {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool echo = true;
    bool verbose = false;
};

Ring& ring() {
    static Ring r;
    return r;
}

void write(const char* prefix, std::string_view text, bool detail) {
    Ring& r = ring();
    std::lock_guard lock(r.mutex);
    // The settings affect the echo alone: a line is stored, without its prefix, even when nothing
    // is printed.
    if (r.echo && (r.verbose || !detail)) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    r.lines.emplace_back(text);
    if (r.lines.size() > kKeep) r.lines.pop_front();
}

}  // namespace

void debug(std::string_view text) { write("[debug] ", text, true); }
void warn(std::string_view text) { write("[warn] ", text, false); }

std::vector<std::string> recent() {
    Ring& r = ring();
    std::lock_guard lock(r.mutex);
    return {r.lines.begin(), r.lines.end()};
}

void clearRecent() {
    Ring& r = ring();
    std::lock_guard lock(r.mutex);
    r.lines.clear();
}

void setEcho(bool toStderr) {
    Ring& r = ring();
    std::lock_guard lock(r.mutex);
    r.echo = toStderr;
}

void setVerbose(bool on) {
    Ring& r = ring();
    std::lock_guard lock(r.mutex);
    r.verbose = on;
}

}  // namespace pg::log
