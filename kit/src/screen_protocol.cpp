/*
 * Connects the kit's screens with the game. Screens call the KitDocument methods, which take the
 * custom screens down and then pass control to a hook of the game; several hooks default to a log
 * line. doGameOver works the other way: it stores the result, counts frames and then calls
 * addCustomGameOver.
 */
#include "kit/screen_protocol.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/game_obj.hpp"
#include "kit/sound_manager.hpp"
#include "pg/base/log.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/services/browser.hpp"

namespace kit {

void placeScreen(pg::Node& screen) { screen.setPosition(kScreenX, kScreenY); }

void raise(pg::Container& doc, const std::shared_ptr<pg::Node>& clip) {
    if (clip) doc.addChild(clip);
}

void openLink(const std::string& address) {
    if (!address.empty()) pg::Browser::open(address);
}

// Replaces the reference only: an earlier screen still on the document stays there unless remove
// is called first.
void ScreenRef::attach(pg::Container& doc, std::shared_ptr<pg::Node> screen) {
    screen_ = std::move(screen);
    if (screen_ && screen_->parent() != &doc) doc.addChild(screen_);
}

bool ScreenRef::remove(pg::Container& doc) {
    // A screen that now stands elsewhere is left alone, and the reference is kept.
    if (!screen_ || screen_->parent() != &doc) return false;
    doc.removeChild(screen_.get());
    screen_.reset();
    return true;
}

void KitDocument::notOffered(const char* member) {
    pg::log::debug(std::string(member) + " is not offered by this game");
}

void KitDocument::removeKitScreens() {
    customGameOver.remove(*this);
    customLevelWin.remove(*this);
    customLevelSelect.remove(*this);
}

void KitDocument::flushSharedObjectData() {
    if (auto store = sharedObjectData()) GameObj::saveToStore(*store);
}

void KitDocument::lvxGameOver(bool resetStatus) {
    // The screens go first, so that whatever the hook shows is not removed again.
    removeKitScreens();
    if (resetStatus) playAgainWin();
    else playAgainLose();
}

void KitDocument::lvxSkipLevel() {
    removeKitScreens();
    skipLevel();
}

void KitDocument::lvxLevelSelect() {
    SoundManager::callBack().removeAllSounds();
    removeKitScreens();
    showLevelSelection();
    // Comes last so that the newly shown selection does not cover vc.
    raiseKitClips();
}

void KitDocument::levelSelectBtnHandler(int levelNum) {
    removeKitScreens();
    startLevel(levelNum);
}

void KitDocument::callGameWin() {
    removeKitScreens();
    showCompletion();
}

void KitDocument::callLumivox() { openLink(GameObj::_logoClick); }
void KitDocument::callFBShare() { openLink(GameObj::facebookShareURL); }
void KitDocument::faceBookCall() { openLink(GameObj::facebookURL); }
void KitDocument::callVideo() { openLink(GameObj::_gameVideoURL); }
void KitDocument::callLumivoxStrip() { openLink(GameObj::_gameTrackingStrip); }
void KitDocument::callLumivoxThumb() { openLink(GameObj::_gameTrackingThumb); }

void KitDocument::doLevelWin(double, int) { notOffered("doLevelWin"); }
// The log names the entry point that was called, not the hook behind it.
void KitDocument::startLevel(int) { notOffered("levelSelectBtnHandler"); }
void KitDocument::showCompletion() { notOffered("callGameWin"); }
void KitDocument::showLevelSelection() { notOffered("lvxLevelSelect"); }

void KitDocument::raiseKitClips() { raise(*this, vc); }

void KitDocument::doGameOver(const std::string& type, bool opt, std::uint32_t t, std::int32_t level, double) {
    // Frames to wait, as an unsigned 32-bit count (whole frames; a longer wait is capped).
    double frames = std::floor(double(t) * pg::Runtime::get().stage().frameRate());
    // Two seconds at 30 frames a second make 60. The cap precedes the cast because converting an
    // out-of-range double is undefined; a non-finite or zero count becomes 0.
    constexpr double most = std::numeric_limits<std::uint32_t>::max();
    timeMaxCounter = std::uint32_t(std::isfinite(frames) && frames > 0 ? std::min(frames, most) : 0);
    skipOption = opt;
    gameStatus = type;
    current_level = level;
    counting_ = true;
    listen(pg::events::frame, pg::Handler(this, &KitDocument::runTimer));
}

void KitDocument::runTimer() {
    // Counts before comparing: a limit of 60 ends on the 60th frame, and a limit of 0 or 1 on the
    // first.
    if (++timeCounter < timeMaxCounter) return;
    timeCounter = 0;
    counting_ = false;
    unlisten(pg::events::frame, pg::Handler(this, &KitDocument::runTimer));
    addCustomGameOver();
}

}  // namespace kit
