// The title, the information screen with the draw, and the two end screens.
#include "game/cast.hpp"
#include "game/mc_game_8.hpp"
#include "game/taps.hpp"
#include "kit/host_link.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/stage.hpp"
#include "root/document_class.hpp"

namespace meetmuse {

namespace {
kit::SoundManager_MT8& sounds() { return kit::SoundManager_MT8::callBack(); }
}  // namespace

// Scripts are tied to frames, not to a single run, so a section has to reset its own state: a
// replay comes through infoFrame again on this same clip.
mc_game_8::mc_game_8() : pg::Clip(kSymbol) {
    onFrame(kTitleFrame, [this] { titleFrame(); });
    onFrame(kInfoFrame, [this] { infoFrame(); });
    onFrame(kQuestionFrame, [this] { questionFrame(); });
    onFrame(kSelectionFrame, [this] { selectionFrame(); });
    onFrame(kRevealFrame, [this] { revealFrame(); });
    onFrame(kWinFrame, [this] { winFrame(); });
    onFrame(kLoseFrame, [this] { loseFrame(); });
}

pg::Tweens& mc_game_8::tweens() { return domain()->tweens(); }

DocumentClass_MT8* mc_game_8::root() { return DocumentClass_MT8::of(*this); }

void mc_game_8::sendToHost(const char* event) {
    // Without a stage the event is dropped.
    if (auto* s = stage()) s->emit(event);
}

// The callback holds only a weak reference, so a pending tween or delayed call does not keep the
// clip alive. Locking it gives a strong reference that lasts through the member call; once the
// clip is gone, the callback does nothing.
std::function<void()> mc_game_8::guarded(void (mc_game_8::*member)()) {
    std::weak_ptr<pg::Node> weak = selfPtr();
    return [weak, member] {
        if (auto self = std::static_pointer_cast<mc_game_8>(weak.lock())) (self.get()->*member)();
    };
}

// ---- title

void mc_game_8::titleFrame() {
    DocumentClass_MT8::hideYoYo();
    sounds().removeAllSounds();
    sounds().playSound(kTitleMusic, true);
    // Undoes the mute of the volume toggle the root made just before.
    sounds().unMuteAllMusic();
    arm(child("playBtn"), pg::Handler(this, &mc_game_8::onClick));
    stop();
}

void mc_game_8::onClick() {
    kit::host_link::logEvent("MT - Start Game");
    disarm(child("playBtn"), pg::Handler(this, &mc_game_8::onClick));
    playFrom("INFO");
}

// ---- information screen

void mc_game_8::infoFrame() {
    sounds().removeAllSounds();
    sounds().playSound(kGameMusic, true);
    kit::host_link::logEvent("Start Screen");
    DocumentClass_MT8::showAdBanner();
    stop();
    // The pool is refilled on every entry because drawDates takes names out of it: nine go in,
    // three are drawn, six are left. Without this a replay would draw from the leftovers.
    datesArr = castNames();
    charNumber = castNames();
    pg::Random& random = domain()->random();
    threeDatesArr = drawDates(datesArr, [&random] { return random.next(); });
    instructTapped_ = false;
    if (auto inst = child("inst_btn")) {
        inst->setHandCursor(true);
        // Presses land on the icon as a whole, not on parts of its art.
        if (auto* box = inst->asContainer()) box->setChildrenTakePresses(false);
        inst->listen(pg::events::pointerOver, pg::Handler(this, &mc_game_8::showInstruct_Func));
        inst->listen(pg::events::pointerOut, pg::Handler(this, &mc_game_8::hideInstruct_Func));
        inst->listen(pg::events::tap, pg::Handler(this, &mc_game_8::toggleInstruct_Func));
    }
}

void mc_game_8::showInstruct_Func() {
    if (auto panel = get<pg::Clip>("instrct")) panel->showFrame("SHOW");
}

void mc_game_8::hideInstruct_Func() {
    // Leaving the icon also forgets the tap, so the next tap after coming back keeps the panel
    // open instead of closing it.
    instructTapped_ = false;
    if (auto panel = get<pg::Clip>("instrct")) panel->showFrame("HIDE");
}

// The pointer coming over the icon already shows the panel, so the first tap keeps it open and
// the next one closes it; a finger, which comes over the icon only as it presses, gets the same.
void mc_game_8::toggleInstruct_Func() {
    const bool close = instructTapped_;
    instructTapped_ = !close;
    if (auto panel = get<pg::Clip>("instrct")) panel->showFrame(close ? "HIDE" : "SHOW");
}

// ---- end screens

void mc_game_8::winFrame() {
    DocumentClass_MT8::showYoYo();
    kit::host_link::logEvent("End Screen");
    arm(child("win.gameWin"), pg::Handler(this, &mc_game_8::onGameWin));
    sendToHost("RATEAPP");
    stop();
    // revealNo was set in onChooseClicked, so the screen matches the chosen date: 5 shows frame 5,
    // for Sawyer.
    if (auto win = get<pg::Clip>("win")) win->showFrame(revealNo);
}

void mc_game_8::loseFrame() {
    kit::host_link::logEvent("End Screen");
    stop();
    DocumentClass_MT8::showYoYo();
    arm(child("lose.gameLose"), pg::Handler(this, &mc_game_8::onGameLose));
    sendToHost("RATEAPP");
    if (auto lose = get<pg::Clip>("lose")) lose->showFrame(revealNo);
}

// Hands the replay to the root, which sends this clip back to INFO, not to the title, so the new
// round gets a new draw. The listener goes first so that one tap asks for one restart.
void mc_game_8::onGameWin() {
    disarm(child("win.gameWin"), pg::Handler(this, &mc_game_8::onGameWin));
    if (auto* r = root()) r->gameWin();
}

void mc_game_8::onGameLose() {
    disarm(child("lose.gameLose"), pg::Handler(this, &mc_game_8::onGameLose));
    // With no root above the clip, the tap is spent and no replay starts.
    if (auto* r = root()) r->gameLose();
}

}  // namespace meetmuse
