/*
 * Presses on the boy start a frame listener on this object, and frames of the hold are counted
 * into flirt signals until a hold end takes the listener off again. The level steers the rest from
 * outside: a catch cuts the hold short, and the last one unhooks the boy and sets `isOver`, which
 * hold ends check before they touch the picture.
 */
#include "top/girl_char.hpp"

#include "pg/base/log.hpp"
#include "top/char_event.hpp"

namespace roguebeau {

namespace {
// Every way a hold on the boy can end: a release on him, sliding off him, a release elsewhere
// after leaving him, and the pointer taken away (a dialog, the app going to the background).
constexpr std::string_view kHoldEnds[] = {pg::events::release, pg::events::pointerLeave, pg::events::releaseOutside,
                                          pg::events::pressCancel};
}  // namespace

GirlChar::GirlChar(std::shared_ptr<pg::Clip> girl) : mc(std::move(girl)) {
    boy_ = mc->child("boy_mc");
    if (!boy_) pg::log::warn("the girl clip has no boy_mc: holds cannot start");
    hookBoy(true);
    isKissing = false;
    mc->showFrame("look_boy");
    showMark(false);
}

void GirlChar::hookBoy(bool on) {
    if (!boy_) return;
    boy_->setHandCursor(on);
    // The same two handlers serve both branches, because unlistening has to name the handler that
    // was registered.
    const pg::Handler down(this, &GirlChar::ongirlDown), up(this, &GirlChar::ongirlUp);
    if (on) {
        boy_->listen(pg::events::press, down);
        for (auto type : kHoldEnds) boy_->listen(type, up);
    } else {
        boy_->unlisten(pg::events::press, down);
        for (auto type : kHoldEnds) boy_->unlisten(type, up);
    }
}

void GirlChar::showMark(bool shown) {
    if (auto mark = mc->child("hit2_mc")) mark->setVisible(shown);
}

void GirlChar::ongirlDown() {
    listen(pg::events::frame, pg::Handler(this, &GirlChar::ongirlEnter));
    mc->showFrame("kiss_boy");
    isKissing = true;
}

void GirlChar::ongirlUp() {
    // Once she is out, a hold end that still arrives must not put "look_boy" over the caught
    // frame.
    if (isOver) return;
    unlisten(pg::events::frame, pg::Handler(this, &GirlChar::ongirlEnter));
    mc->showFrame("look_boy");
    isKissing = false;
}

void GirlChar::ongirlEnter() {
    // Frames 1 and 2 of a fresh count return here and frame 3 signals. A hold dropped after 2
    // frames leaves the count at 2, so the next hold signals on its first frame.
    if (++halt_count < kSignalFrames) return;
    halt_count = 0;
    CharEvent signal(CharEvent::GIRL_FLIRT);
    emit(signal);
}

// The pointer may still be down after a catch, but with the frame listener gone no signal goes out
// until a new press.
void GirlChar::OngirlUp() {
    unlisten(pg::events::frame, pg::Handler(this, &GirlChar::ongirlEnter));
    mc->showFrame("look_boy");
    isKissing = false;
    showMark(true);
}

void GirlChar::OngirlDown() { showMark(false); }

void GirlChar::girlRemove() {
    isOver = true;
    mc->showFrame(kCaughtFrame);
    showMark(true);
    if (!boy_) return;
    unlisten(pg::events::frame, pg::Handler(this, &GirlChar::ongirlEnter));
    hookBoy(false);
}

void GirlChar::release() {
    unlisten(pg::events::frame, pg::Handler(this, &GirlChar::ongirlEnter));
    hookBoy(false);
}

}  // namespace roguebeau
