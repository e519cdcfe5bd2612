#pragma once
// Watches a running game against the host's overlays (host/src/overlay_zones.hpp). Attached to a
// scenario, it looks at the module's display tree after every frame and at every press the
// player makes through the harness, and keeps one line per fault, in the order first seen:
//
// A text, button or meter counts when it stood still over two frames in a row, so that a page
// sliding in or a scene panning by does not count for passing under an overlay.
//
//     banner: text "STRIKES" in game_mc.hud       a visible text of the game under a shown overlay
//     Home button: button game_mc.pause_btn       ... a button (a button node, or a node that takes taps)
//     sticker: meter game_mc.hud.face_mc          ... a node with one of the given meter names
//     pressed off its centre: game_mc.next_btn    a pressed button whose centre something else covers
//
// Typical use: construct it before the player starts, and at the end
//     EXPECT_EQ(watch.faults(), pgtest::Lines{});
#include <map>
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
    std::map<const pg::Node*, pg::Rect> last_;   // where each text, button and meter stood at the last check
};

}  // namespace pgscenario
