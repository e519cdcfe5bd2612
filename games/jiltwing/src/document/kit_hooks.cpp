// The kit's document wrapper of the game: the hooks behind the kit game-over screen's buttons,
// its entry, and the creators of the kit's clips.
#include "document/document_class.hpp"
#include "flow/main.hpp"
#include "kit/fb_share.hpp"
#include "kit/logo.hpp"
#include "kit/panel_game_over.hpp"
#include "kit/sound_manager.hpp"
#include "kit/volume_control.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "play/levels.hpp"

namespace jiltwing {

namespace {
// The mode belongs to the stage and stays until the next call: addCustomGameOver sets Actual, and
// the two lvx hooks put Letterbox back.
void setScaleMode(pg::ScaleMode mode) { pg::Runtime::get().stage().setScaleMode(mode); }
}  // namespace

void DocumentClass::addToRoot(const std::shared_ptr<pg::Node>& clip) {
    // A clip already standing here is not added again, so the creators below can be called
    // repeatedly and keep one instance each.
    if (clip->parent() != this) addChild(clip);
}

void DocumentClass::createLogo() {
    if (!logo) logo = std::make_shared<kit::Logo>();
    addToRoot(logo);
}

void DocumentClass::createVolumeControl() {
    if (!vc) vc = std::make_shared<kit::VolumeControl>(kit::VolumeControl::kJiltwing);
    addToRoot(vc);
}

void DocumentClass::createFBShare() {
    if (!fbShare) fbShare = std::make_shared<kit::FBShare>();
    addToRoot(fbShare);
}

void DocumentClass::doGameOver(const std::string& type, bool opt, std::uint32_t t, double score) {
    kit::KitDocument::doGameOver(type, opt, t, 0, score);
}

// The screen is attached to the document before it is initialised and placed. It gets the current
// status and skip option, and the game's sounds are removed last.
void DocumentClass::addCustomGameOver() {
    setScaleMode(pg::ScaleMode::Actual);
    auto screen = std::make_shared<kit::jiltwing::LVXGameOver>();
    customGameOver.attach(*this, screen);
    screen->init(gameStatus, skipOption);
    kit::placeScreen(*screen);
    kit::SoundManager::callBack().removeAllSounds();
}

// The kit screen goes and the scale mode returns before the game moves on: true leads to the
// title, false replays the current level.
void DocumentClass::lvxGameOver(bool resetStatus) {
    removeKitScreens();
    setScaleMode(pg::ScaleMode::Letterbox);
    if (resetStatus) playAgainWin();
    else playAgainLose();
}

void DocumentClass::lvxSkipLevel() {
    removeKitScreens();
    setScaleMode(pg::ScaleMode::Letterbox);
    skipLevel();
}

void DocumentClass::playAgainWin() {
    // The document has to be on "game" before game() can find the clip; only then is the title
    // shown.
    showFrame("game");
    if (main* g = game()) g->showFrame("titleScreen");
}

void DocumentClass::playAgainLose() {
    // Does nothing if the game clip is not there, as `level` lives on that clip.
    if (main* g = game()) g->showLevel(g->level);
}

void DocumentClass::skipLevel() {
    main* g = game();
    if (!g) return;
    // The game has no level after the last: skipping there replays it.
    if (g->level < kLevelCount) g->level += 1;
    // Skipping from level 2 raises `level` to 3 and shows "level3", whose frame script starts the
    // play.
    g->showLevel(g->level);
}

}  // namespace jiltwing
