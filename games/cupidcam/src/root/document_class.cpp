/*
 * Runs the game's flow as actions tied to timeline frames: each frame's method stops the timeline
 * or wires its buttons, and taps move on with showFrame. The start frame waits one tick before the
 * intro, the title sets up the volume control and the progress data, and level select stores the
 * chosen number in level before showing the level frame. That number is how the choice reaches the
 * level clip, which reads it during its own set-up. The tutorial flags and the save store are
 * static, so they are reachable without a root, and the constructor sets them anew.
 */
#include "root/document_class.hpp"

#include "kit/host_link.hpp"

#include "game/levels.hpp"
#include "kit/game_obj.hpp"
#include "kit/sound_manager.hpp"
#include "kit/volume_control.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/save_store.hpp"
#include "root/progress_store.hpp"

namespace cupidcam {

namespace {
kit::SoundManager_CC7& sounds() { return kit::SoundManager_CC7::callBack(); }
}  // namespace

DocumentClass_CC7::DocumentClass_CC7() : kit::KitDocument(kSymbol) {
    // These flags outlive a root because they are static, so each new root sets them again and the
    // guidance is due once more.
    tutorialPlayed1 = tutorialPlayed2 = true;
    netConnectionAvailable = false;
    sharedObjectData_ = pg::SaveStore::open(kit::GameObj_CC7::_lvxGameId);
    onFrame(1, [this] { start(); });
    onFrame(2, [this] { title(); });
    onFrame(4, [this] { story(); });
    onFrame(5, [this] { levelFrame(); });
    onFrame(7, [this] { lose(); });
    onFrame(8, [this] { win(); });
    onFrame(9, [this] { levelSelection(); });
    auto& app = pg::App::get();
    app.listen(pg::events::activate, pg::Handler(this, &DocumentClass_CC7::handleActivate));
    app.listen(pg::events::deactivate, pg::Handler(this, &DocumentClass_CC7::handleDeactivate));
    app.listen(pg::events::networkChange, pg::Handler(this, &DocumentClass_CC7::checkNetConnection));
}

DocumentClass_CC7* DocumentClass_CC7::rootOf(pg::Node& n) { return of<DocumentClass_CC7>(n); }

// ---- stage events and music

void DocumentClass_CC7::playIntroSound() {
    sounds().unMuteAllMusic();
    sounds().playSound(kIntroMusic, true);
}

void DocumentClass_CC7::stopIntroSound() { sounds().removeSound(kIntroMusic); }

// ---- start and title

void DocumentClass_CC7::start() {
    stop();
    level = 1;
    auto& s = pg::Runtime::get().stage();
    s.setAlign("");
    s.setScaleMode(pg::ScaleMode::Letterbox);
    // The move to the intro is put off to the next frame event rather than made inside frame 1's
    // own action.
    listen(pg::events::frame, pg::Handler(this, &DocumentClass_CC7::onFirstTick));
}

void DocumentClass_CC7::onFirstTick() {
    // This listener serves once; left in place, it would send the game back to the intro on each
    // frame.
    unlisten(pg::events::frame, pg::Handler(this, &DocumentClass_CC7::onFirstTick));
    showFrame("lblgameintro");
    playIntroSound();
}

void DocumentClass_CC7::title() {
    stop();
    hideYoYo();
    // The intro music may already be playing from onFirstTick, so it is cleared before being
    // started again below, which avoids two copies at once.
    sounds().removeAllSounds();
    createAssets();
    playIntroSound();
    if (auto play = child("playBtn")) play->listen(pg::events::tap, pg::Handler(this, &DocumentClass_CC7::instru_Fuc));
}

void DocumentClass_CC7::createAssets() {
    createVolumeControl();
    // The control is made once and kept, so a return to the title finds it already built and adds
    // it only if it is not a child.
    if (vc->parent() != this) addChild(vc);
    if (auto inner = std::static_pointer_cast<kit::VolumeControl>(vc)->volumeControl()) inner->showFrame(2);
    // The store is dereferenced without a test; the constructor has opened it before any frame
    // action can run.
    initProgress(*sharedObjectData_);
}

void DocumentClass_CC7::createVolumeControl() {
    if (!vc) vc = std::make_shared<kit::VolumeControl_CC7>();
}

void DocumentClass_CC7::instru_Fuc() {
    sounds().removeAllSounds();
    kit::host_link::logEvent("CCR - Start game");
    stopIntroSound();
    // The title adds this listener each time it is shown, so it is taken off on the way out.
    if (auto play = child("playBtn")) play->unlisten(pg::events::tap, pg::Handler(this, &DocumentClass_CC7::instru_Fuc));
    showAdBanner();
    showFrame("anim");
}

// ---- story and level select

void DocumentClass_CC7::story() {
    stop();
    showAdBanner();
}

void DocumentClass_CC7::levelSelection() {
    clickedLevel.clear();
    for (int i = 1; i <= kLevelCount; ++i) {
        const std::string n = std::to_string(i);
        // A locked tile gets no hand cursor and no tap listener. gotoLevel does not test the lock
        // again, so this is the only place that keeps a locked level closed.
        bool locked = levelLocked(i);
        if (auto tile = child("level_" + n)) {
            tile->setHandCursor(!locked);
            if (!locked) tile->listen(pg::events::tap, pg::Handler(this, &DocumentClass_CC7::gotoLevel));
        }
        if (auto lock = child("lock_" + n)) lock->setVisible(locked);
    }
}

void DocumentClass_CC7::gotoLevel(pg::Event& e) {
    auto* tile = dynamic_cast<pg::Node*>(e.currentTarget());
    // A name such as "level_3" has 7 characters, and the digit sits at index 6; '3' - '0' then
    // gives 3. Shorter names have no digit to read.
    if (!tile || tile->name().size() < 7) return;
    clickedLevel = tile->name().substr(6, 1);
    int n = clickedLevel[0] - '0';
    // A character outside 1 to kLevelCount leaves level unchanged and stays on this screen.
    if (n < 1 || n > kLevelCount) return;
    level = n;
    kit::host_link::logEvent("CCR - Open " + levelName(n));
    kit::host_link::logEvent("Start Screen");
    showFrame("lblgame");
}

void DocumentClass_CC7::levelFrame() {
    stop();
    // Sounds from the previous screen end here, and the scene holder starts the level's own music
    // when its frame is shown.
    sounds().removeAllSounds();
}

// ---- moves of the flow

void DocumentClass_CC7::playAgainLose() {
    hideYoYo();
    showFrame("lblgame");
}

void DocumentClass_CC7::skipLevel() {
    hideYoYo();
    // The number goes up before the frame is shown, because the level clip copies it during
    // set-up: losing level 2 and skipping opens level 3.
    level += 1;
    showFrame("lblgame");
}

void DocumentClass_CC7::gotoLevelSelect() {
    hideYoYo();
    showFrame("LevelSelection");
}

void DocumentClass_CC7::playAgainWin() { gotoLevelSelect(); }

void DocumentClass_CC7::addCustomGameOver() { notOffered("doGameOver"); }

// ---- app

void DocumentClass_CC7::handleActivate() {
    if (auto* s = stage()) s->setFrameRate(24);
}

// The frame rate drops to 0 while the app is inactive, and handleActivate puts it back to 24.
// Without a stage, neither does anything.
void DocumentClass_CC7::handleDeactivate() {
    if (auto* s = stage()) s->setFrameRate(0);
}

void DocumentClass_CC7::checkNetConnection() { net_.check(); }

}  // namespace cupidcam
