#pragma once
// A game root's watch on the network, as the games that keep a flag of it are checked: the
// connectivity probe goes to a loopback server of the check's own, and the app reports network
// changes.
#include "harness.hpp"
#include "loopback_server.hpp"

namespace pgtest {

// Points the settings' probe address at a loopback server that answers "ok"; the settings are
// reset when it goes.
class ReachableProbe {
public:
    ReachableProbe();
    ~ReachableProbe();
    LoopbackServer& server() { return server_; }

private:
    LoopbackServer server_;
};

// With the game's monitor running and its flag `available` true: each network change replaces
// the monitor (the old one stops, so the domain owns no more than before), only the newest one
// probes, and the flag follows what it reports, down to false for an unreachable probe.
void expectEachNetworkChangeReplacesTheMonitor(Harness& h, ReachableProbe& probe, const bool& available);

}  // namespace pgtest
