#pragma once
// Watches a running game against the host's overlays (host/src/overlay_zones.hpp). Attached to a
// scenario, it looks at the module's display tree after every frame and at every press the
// player makes through the harness, and keeps one line per fault, in the order first seen:
//
//     banner: text "STRIKES" in game_mc.hud       a visible text of the game under a shown overlay
//     Home button: button game_mc.pause_btn       ... a button (a button node, or a node that takes taps)
//     sticker: meter game_mc.hud.face_mc          ... a node with one of the given meter names
//     pressed off its centre: game_mc.next_btn    a pressed button that its centre does not hit
//
// Typical use: construct it before the player starts, and at the end
//     EXPECT_EQ(watch.faults(), pgtest::Lines{});
#include <memory>
#include <string>
#include <vector>

#include "game_log.hpp"
#include "host_scenario.hpp"
#include "overlay_zones.hpp"

namespace pgscenario {

// An overlay of the host that stands on the stage now, with its zone and where it is drawn.
struct ShownOverlay {
    const host::OverlayZone* zone;
    pg::Rect bounds;   // on the stage
};
std::vector<ShownOverlay> shownOverlays(HostScenario& s);

class OverlayWatch {
public:
    explicit OverlayWatch(HostScenario& s, std::vector<std::string> meters = {});
    ~OverlayWatch();
    OverlayWatch(const OverlayWatch&) = delete;
    OverlayWatch& operator=(const OverlayWatch&) = delete;

    void check();   // the display tree as it stands now
    const pgtest::Lines& faults() const { return faults_; }

private:
    void onFrame(pg::Event&);
    void pressed(const pg::Node& n);
    void note(std::string fault);

    HostScenario& s_;
    std::vector<std::string> meters_;
    pgtest::Lines faults_;
};

}  // namespace pgscenario
