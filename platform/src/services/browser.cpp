/*
 * Opens an address outside the program, once its scheme and characters pass a check. Browser::open
 * records the address and gives it to the opener set by setOpener, or else starts xdg-open as a
 * child process. If that fails, the noOpener callback is told. All calls share one State, which
 * also holds the children still to be reaped.
 */
#include "pg/services/browser.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>

#include "pg/base/log.hpp"
#include "pg/base/url.hpp"

extern char** environ;

namespace pg {
namespace {

struct State {
    std::function<bool(const std::string&)> opener;
    std::function<void()> noOpener;
    std::vector<std::string> opened;
    std::vector<pid_t> children;  // spawned openers not yet reaped
};

State& state() {
    static State s;
    return s;
}

// Reaps openers that have exited, without waiting for the running ones.
void reapChildren(std::vector<pid_t>& children) {
    // waitpid gives 0 only while the child still runs; a reaped pid or an error (-1) both drop the
    // entry.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool spawnOpener(const std::string& address) {
    State& s = state();
    reapChildren(s.children);
    // argv needs writable char pointers, hence the local strings. No shell is involved, so the
    // address arrives as one argument.
    std::string program = "xdg-open";
    std::string argument = address;
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        log::warn("could not start xdg-open");
        return false;
    }
    s.children.push_back(pid);
    return true;
}

bool allowed(std::string_view address, const std::string& scheme,
             std::initializer_list<std::string_view> extraSchemes) {
    static constexpr std::array<std::string_view, 5> kNever{"javascript", "vbscript", "data", "file", "intent"};
    // Tested before the extra schemes, so a caller cannot allow one of these by listing it.
    if (std::find(kNever.begin(), kNever.end(), scheme) != kNever.end()) return false;
    // Spaces and control characters have no place in an address and could confuse the opener.
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return false;
    if (url::isHttp(address)) return true;
    // Something must follow the colon: "mailto:" has 7 characters, 6 + 1, and is refused.
    if (scheme.empty() || address.size() <= scheme.size() + 1) return false;
    return std::any_of(extraSchemes.begin(), extraSchemes.end(),
                       [&](std::string_view extra) { return url::scheme(std::string(extra) + ":") == scheme; });
}

}  // namespace

bool Browser::open(std::string_view address, std::initializer_list<std::string_view> extraSchemes) {
    const std::string scheme = url::scheme(address);
    if (!allowed(address, scheme, extraSchemes)) {
        log::debug("refused to open a link with scheme " + (scheme.empty() ? std::string("(none)") : scheme));
        return false;
    }
    State& s = state();
    std::string target(address);
    // Recorded before the attempt, so opened() also lists addresses that no opener took, but not
    // refused ones.
    s.opened.push_back(target);
    if (s.opener ? s.opener(target) : spawnOpener(target)) return true;
    // Calls a copy, so the callback may replace itself through setOnNoOpener while it runs.
    if (auto tell = s.noOpener) tell();
    return false;
}

void Browser::setOpener(std::function<bool(const std::string&)> opener) { state().opener = std::move(opener); }

void Browser::setOnNoOpener(std::function<void()> tell) { state().noOpener = std::move(tell); }

const std::vector<std::string>& Browser::opened() { return state().opened; }

void Browser::clearOpened() { state().opened.clear(); }

}  // namespace pg
