#pragma once
// Game Jiltwing's variant of the kit game-over screen: no thumbnails and no logo, but an
// external-links panel (share score, video tutorial), a strip area and a thumb, each opening a
// link of the document (screen_protocol.hpp).
//
// Art (kit_screens.json, "LVXGameOverPanel"): frames 1 to 4, each stopping; frame 2 the lose face
// with mc_playAgainAll (frame 1 btn_playAgain and btn_nextLevel, frame 2 btn_playAgain), frame
// 3 the win face with btn_playAgain, frame 4 wired like it. On every face: mcExternalLinks
// (frame 2 btn_shareScore, 3 btn_videoTutorial, 4 both), hit_area, thumbClip, lvx_skipPanel.
#include <string>

#include "pg/display/clip.hpp"

namespace kit {

// "VT" when the module holding the node was loaded from one of the maker's portals, else
// "BOTH" (a module from the app package).
std::string externalLinkMode(const pg::Node& n);

class PanelGameOver : public pg::Clip {
public:
    static constexpr const char* kSymbol = "LVXGameOverPanel";

    PanelGameOver();

    void init(const std::string& gType, bool val);
    // Sets the profile's externalLinkRef from the module's load address.
    void checkDomainStatus();

    bool skipStatus() const { return skipStatus_; }
    bool winStatus() const { return winStatus_; }

private:
    void frame2Script();
    void winFaceScript();   // frames 3 and 4
    void addVideoListener();
    void levelBtnListener(pg::Event& e);

    bool skipStatus_ = false;
    bool winStatus_ = false;
};

namespace jiltwing {
using LVXGameOver = PanelGameOver;
}

}  // namespace kit
