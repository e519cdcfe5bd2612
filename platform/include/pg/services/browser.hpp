#pragma once
// Opening an address outside the program, in the desktop's browser or store app.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

class Browser {
public:
    // Opens an http/https address (url::isHttp), or an address of one of extraSchemes that the
    // caller explicitly allows (the store's link scheme, e.g. "market"; compared case-blind, and
    // the address needs something after the colon). Schemes that run code or reach local files
    // (javascript, vbscript, data, file, intent) are refused even when listed. A refusal returns
    // false and debug-logs "refused to open a link with scheme <scheme>", never the address.
    // The opener is xdg-open, spawned with an argument vector, never through a shell; returns
    // whether it could be started (or the hook's answer).
    static bool open(std::string_view address, std::initializer_list<std::string_view> extraSchemes = {});

    // Tests and headless runs replace the spawner: the hook gets the address instead of anything
    // being spawned. An empty hook restores xdg-open.
    static void setOpener(std::function<bool(const std::string&)> opener);

    // Called when an address passed the check but no opener could be started (no xdg-open on
    // the machine), so that the player can be told; empty: only the logged warning.
    static void setOnNoOpener(std::function<void()> tell);

    // Every address that passed the check, in order, whoever opened it.
    static const std::vector<std::string>& opened();
    static void clearOpened();
};

}  // namespace pg
