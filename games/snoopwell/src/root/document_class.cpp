/*
 * Carries the module from loading to play and then steers the game clip from outside. The loaded
 * event arms a frame listener, which moves the root to "gameStart", where the game clip lives;
 * from then on level changes set the clip's level and send it to its "mobile" frame. Methods that
 * need the game clip look it up at each call and do nothing while it is absent. App and host
 * events halt the game by setting the stage's frame rate to 0 and revive it by restoring the fixed
 * rate, with one shared flag remembering who muted the sound.
 */
#include "root/document_class.hpp"

#include <algorithm>

#include "flow/game_mc.hpp"
#include "kit/game_obj.hpp"
#include "kit/loading_progress.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/art.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/save_store.hpp"
#include "scene/levels.hpp"
#include "select/lvx_level_select.hpp"

namespace snoopwell {

namespace {
// Activation, resume and close restore this rate, not whatever rate was in force before the halt.
constexpr double kGameRate = 24;
}  // namespace

// The order matters: the store is opened and the static case state put back to its defaults before
// initSharedObjectData, which dereferences the store and hands those defaults to the kit. Without
// the reset, a second root in the same process would start from the flags of the first.
DocumentClass::DocumentClass() : kit::KitDocument(kSymbol) {
    onFrame(1, [this] { frame1(); });
    onFrame(3, [this] { stop(); });
    onFrame(4, [this] { stop(); });
    checkNetConnection();
    sharedObjectData_ = pg::SaveStore::open(kit::GameObj::_lvxGameId);
    CaseLockArray = pg::Value::array({0, false, false});
    animationArray = pg::Value::array({0, false, false});
    case1solved = case2solved = false;
    netConnectionAvailable = pauseMuteState = false;
    listen(pg::events::progress, pg::Handler(this, &DocumentClass::onProgress));
    listen(pg::events::loaded, pg::Handler(this, &DocumentClass::onLoaded));
    initSharedObjectData();
    addLoader();
    auto& app = pg::App::get();
    app.listen(pg::events::networkChange, pg::Handler(this, &DocumentClass::checkNetConnection));
    app.listen(pg::events::activate, pg::Handler(this, &DocumentClass::handleActivate));
    app.listen(pg::events::deactivate, pg::Handler(this, &DocumentClass::handleDeactivate));
    listen(pg::events::joinedStage, pg::Handler(this, &DocumentClass::onAddedToStage));
}


DocumentClass* DocumentClass::rootOf(pg::Node& n) { return of<DocumentClass>(n); }

std::shared_ptr<GameMc> DocumentClass::gameOf(pg::Node& n) {
    auto* root = rootOf(n);
    return root ? root->gameMc() : nullptr;
}

std::shared_ptr<GameMc> DocumentClass::gameMc() const { return get<GameMc>("game_mc"); }

// ---- loading

void DocumentClass::frame1() {
    stop();
    if (auto* s = stage()) s->setScaleMode(pg::ScaleMode::Letterbox);
    isPlayed_ = true;
}

void DocumentClass::addLoader() {
    isPlayed_ = true;
    loadingProgress_ = get<kit::LoadingProgress>("loadingProgress");
    if (loadingProgress_) loadingProgress_->setVisible(true);
}

void DocumentClass::onProgress(pg::Event& e) {
    // 0 while the total is not known; never more than the whole.
    double percent = kit::LoadingProgress::percentLoaded(e.bytesLoaded, e.bytesTotal);
    if (loadingProgress_) loadingProgress_->updateProgress(std::min(percent, 100.0));
}

void DocumentClass::onLoaded() {
    completeStatus_ = true;
    listen(pg::events::frame, pg::Handler(this, &DocumentClass::onEnter));
}

// Unlistening before the jump makes it happen once; otherwise every later frame would throw the
// root back to "gameStart".
void DocumentClass::onEnter() {
    if (!completeStatus_ || !isPlayed_) return;
    unlisten(pg::events::frame, pg::Handler(this, &DocumentClass::onEnter));
    showFrame("gameStart");
}

void DocumentClass::checkNetConnection() { net_.check(); }

// ---- the case select and the game clip

void DocumentClass::lvxLevelSelect() {
    // Old sounds and screens go before the select is attached, and the kit's clips are raised
    // last, once the select is already among the children.
    kit::SoundManager::callBack().removeAllSounds();
    hideYoYo();
    removeKitScreens();
    showLevelSelection();
    raiseKitClips();
}

void DocumentClass::showLevelSelection() {
    auto select = pg::makeSymbol(LVXLevelSelect::kSymbol);
    if (!select) return;
    select->setName(LVXLevelSelect::kSymbol);
    kit::placeScreen(*select);
    customLevelSelect.attach(*this, select);
}

// The level is stored before the frame changes, and the phone clip is fetched afterwards because
// it is looked up on the new frame. Level 3, for example, shows the phone's frame "mobile3". An
// invalid number changes nothing.
void DocumentClass::startLevel(int levelNum) {
    auto game = gameMc();
    if (!game || !validLevel(levelNum)) return;
    game->level = levelNum;
    game->showFrame("mobile");
    if (auto phone = game->get<pg::Clip>("mobile_mc")) phone->showFrame("mobile" + std::to_string(levelNum));
}

// The win screen is tried only when removing the game-over screen reports false. Either value of
// resetStatus ends at the phone frame with the level unchanged.
void DocumentClass::lvxGameOver(bool resetStatus) {
    hideYoYo();
    if (!customGameOver.remove(*this)) customLevelWin.remove(*this);
    if (auto* s = stage()) s->setScaleMode(pg::ScaleMode::Letterbox);
    if (resetStatus)
        playAgainWin();
    else
        playAgainLose();
}

void DocumentClass::showMobile() {
    if (auto game = gameMc()) game->showFrame("mobile");
}

void DocumentClass::playAgainWin() { showMobile(); }
void DocumentClass::playAgainLose() { showMobile(); }

// Past the last level the check on level + 1 fails, so the level and the frame stay as they are.
void DocumentClass::skipLevel() {
    if (auto* s = stage()) s->setScaleMode(pg::ScaleMode::Letterbox);
    auto game = gameMc();
    if (!game || !validLevel(game->level + 1)) return;
    game->level += 1;
    showMobile();
}

// The kit's game-over screen belongs to the standard flow this game does not use.
void DocumentClass::addCustomGameOver() { notOffered("doGameOver"); }

// ---- app and host

void DocumentClass::onAddedToStage() {
    auto* s = stage();
    if (!s) return;
    s->listen("gamePaused", pg::Handler(this, &DocumentClass::onPauseGame));
    s->listen("gameResumed", pg::Handler(this, &DocumentClass::onResumeGame));
    s->listen("gameClosed", pg::Handler(this, &DocumentClass::onCloseGame));
}

// The flag is raised only when this call did the muting. Sound that was already muted leaves it
// false, so handleActivate does not unmute against the player's choice.
void DocumentClass::handleDeactivate() {
    stop();
    if (auto* s = stage()) s->setFrameRate(0);
    auto& sounds = kit::SoundManager::callBack();
    if (!kit::SoundManager::muteStatus) {
        sounds.muteAllMusic();
        pauseMuteState = true;
    } else {
        pauseMuteState = false;
    }
}

void DocumentClass::handleActivate() {
    if (auto* s = stage()) {
        s->setOrientation(pg::Orientation::RotatedRight);
        s->setFrameRate(kGameRate);
    }
    if (pauseMuteState) {
        pauseMuteState = false;
        kit::SoundManager::callBack().unMuteAllMusic();
    }
}

void DocumentClass::onPauseGame() {
    stop();
    if (auto* s = stage()) s->setFrameRate(0);
}

void DocumentClass::onResumeGame() {
    if (auto* s = stage()) s->setFrameRate(kGameRate);
}

// The rate is restored because a pause may have left it at 0. A mute made by a deactivation is
// lifted too, so that it does not outlast the game, and the sounds are then removed.
void DocumentClass::onCloseGame() {
    if (auto* s = stage()) s->setFrameRate(kGameRate);
    auto& sounds = kit::SoundManager::callBack();
    if (pauseMuteState) {
        pauseMuteState = false;
        sounds.unMuteAllMusic();
    }
    sounds.removeAllSounds();
}

}  // namespace snoopwell
