/*
 * Runs the game-over panel: init picks the winning or losing frame, and that frame's script stops
 * the clip, sets up the external links and wires the buttons. The wired parts share one click
 * listener, which tells them apart by name and hands the action to the game document.
 */
#include "kit/panel_game_over.hpp"

#include "kit/game_obj.hpp"
#include "kit/game_over.hpp"
#include "kit/hosting.hpp"
#include "kit/screen_parts.hpp"
#include "kit/screen_protocol.hpp"
#include "pg/base/log.hpp"

namespace kit {

std::string externalLinkMode(const pg::Node& n) { return onMakersPortal(movieAddress(n)) ? "VT" : "BOTH"; }

PanelGameOver::PanelGameOver() : pg::Clip(kSymbol) {
    for (int f = 1; f <= 4; ++f) onFrame(f, [this] { stop(); });
}

// Refreshes the link mode shared through GameObj, which addVideoListener reads right after calling
// this.
void PanelGameOver::checkDomainStatus() { GameObj::externalLinkRef = externalLinkMode(*this); }

void PanelGameOver::init(const std::string& gType, bool val) {
    skipStatus_ = val;
    checkDomainStatus();
    winStatus_ = GameOver::isGameComplete(gType);
    // The frame scripts are registered before showFrame, so that the chosen frame has its script
    // when it is entered.
    onFrame(2, [this] { frame2Script(); });
    onFrame(3, [this] { winFaceScript(); });
    onFrame(4, [this] { winFaceScript(); });
    showFrame(winStatus_ ? 3 : 2);
}

void PanelGameOver::addVideoListener() {
    checkDomainStatus();
    const std::string& mode = GameObj::externalLinkRef;
    // The mode picks the frame of mcExternalLinks, and only the buttons that go with it are wired;
    // an unknown mode leaves the links untouched.
    int panelFrame = mode == "FB" ? 2 : mode == "VT" ? 3 : mode == "BOTH" ? 4 : 0;
    if (!panelFrame) return;
    showPartFrame(*this, "mcExternalLinks", panelFrame);
    pg::Handler click(this, &PanelGameOver::levelBtnListener);
    if (mode != "VT") wire(*this, "mcExternalLinks.btn_shareScore", click);
    if (mode != "FB") wire(*this, "mcExternalLinks.btn_videoTutorial", click);
}

void PanelGameOver::frame2Script() {
    stop();
    addVideoListener();
    // Frame 1 of mc_playAgainAll goes with a wired skip button, so both depend on skipStatus_.
    showPartFrame(*this, "mc_playAgainAll", skipStatus_ ? 1 : 2);
    pg::Handler click(this, &PanelGameOver::levelBtnListener);
    wire(*this, "mc_playAgainAll.btn_playAgain", click);
    if (skipStatus_) wire(*this, "mc_playAgainAll.btn_nextLevel", click);
    wire(*this, "hit_area", click);
    wire(*this, "thumbClip", click);
}

void PanelGameOver::winFaceScript() {
    stop();
    addVideoListener();
    pg::Handler click(this, &PanelGameOver::levelBtnListener);
    wire(*this, "btn_playAgain", click);
    wire(*this, "hit_area", click);
    wire(*this, "thumbClip", click);
}

void PanelGameOver::levelBtnListener(pg::Event& e) {
    KitDocument* doc = KitDocument::of(*this);
    if (!doc) return pg::log::warn("a game-over screen stands on no game document");
    // The names compared here must match the parts wired above; another name does nothing.
    const std::string name = clickedName(e);
    if (name == "btn_videoTutorial") doc->callVideo();
    else if (name == "btn_shareScore") doc->faceBookCall();
    else if (name == "btn_playAgain") doc->lvxGameOver(winStatus_);
    else if (name == "btn_nextLevel") doc->lvxSkipLevel();
    else if (name == "hit_area") doc->callLumivoxStrip();
    else if (name == "thumbClip") doc->callLumivoxThumb();
}

}  // namespace kit
