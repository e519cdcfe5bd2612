/*
 * Walks the player through an animation that halts at labelled steps. On each frame ontutEnter
 * reads the label and, the first time it sees a step, arms that step's button; the press plays the
 * animation on to the next one. The last label or the Skip button sends "gameStart", on which
 * GameCore drops the tutorial.
 */
#include "screens/tutorial.hpp"

#include "bottom/levels/level3.hpp"
#include "kit/host_link.hpp"
#include "pg/base/log.hpp"

namespace roguebeau {

Tutorial::Tutorial() : pg::Clip(kSymbol) {
    setName(kSymbol);
    tut_ = get<pg::Clip>("tut_mc");
    skip_ = child("skip_mc");
    if (!tut_) pg::log::warn("the tutorial's art has no tut_mc");
    if (!skip_) pg::log::warn("the tutorial's art has no skip_mc");
    listen(pg::events::joinedStage, pg::Handler(this, &Tutorial::init));
    listen(pg::events::leftStage, pg::Handler(this, &Tutorial::onLeftStage));
}

void Tutorial::init() {
    if (started_) return;
    started_ = true;
    if (skip_) skip_->setVisible(false);
    listen(pg::events::frame, pg::Handler(this, &Tutorial::ontutEnter));
    shared = pg::SaveStore::open(kStore);
    if (!skip_) return;
    // The key's presence decides, not its value.
    skip_->setVisible(shared->has(kSkipKey));
    skip_->setHandCursor(true);
    skip_->listen(pg::events::press, pg::Handler(this, &Tutorial::onSkip));
}

// Skipping writes nothing to the store; only the run to "stoptut" sets the key.
void Tutorial::onSkip() {
    kit::host_link::logEvent("RBX - Skip Tutorial");
    if (tut_) tut_->stop();
    emit("gameStart", true);
}

void Tutorial::ontutEnter() {
    if (!tut_) return;
    // Sending "gameStart" makes GameCore let go of this object, so a reference is held until the
    // handler returns.
    auto hold = selfPtr();
    const std::string label = tut_->label();
    // The label stays the same while the animation is halted; without the flags each frame would
    // arm the button again.
    if (label == "cheat_frame" && isCheat) {
        isCheat = false;
        armStep("cheat_mc");
    } else if (label == "firststep" && isFirst) {
        isFirst = false;
        armStep("ok_btn1");
    } else if (label == "secondstep" && isSecond) {
        isSecond = false;
        armStep("ok_btn2");
    } else if (label == "stoptut" && isEnd) {
        isEnd = false;
        // Written with the store's other pending data when the module closes.
        shared->set(kSkipKey, true);
        emit("gameStart", true);
    }
}

void Tutorial::armStep(const char* button) {
    auto b = tut_->child(button);
    if (!b) {
        pg::log::warn(std::string("the tutorial's step has no ") + button);
        return;
    }
    b->setHandCursor(true);
    b->listen(pg::events::press, pg::Handler(this, &Tutorial::onokDown));
}

void Tutorial::onokDown(pg::Event& e) {
    tut_->play();
    _shownext = Level3::shownext;
    auto* pressed = dynamic_cast<pg::Node*>(e.currentTarget());
    // With shownext at 0 this test fails and Skip stays as init left it; after returnshownext the
    // value is 2 and passes.
    if (pressed && pressed->name() == "cheat_mc" && _shownext > 1 && skip_) skip_->setVisible(true);
    const std::string own = tut_->frameLabel();
    if (own == "cheat_frame") kit::host_link::logEvent("RBX - Start Tutorial");
    if (own == "secondstep") kit::host_link::logEvent("RBX - Finish Tutorial");
}

void Tutorial::onLeftStage() { unlisten(pg::events::frame, pg::Handler(this, &Tutorial::ontutEnter)); }

TutorialAnimation::TutorialAnimation() : pg::Clip(kSymbol) {
    // A label the art lacks gives 0, and no stop is set for it.
    for (const char* step : {"cheat_frame", "firststep", "secondstep", "stoptut"})
        if (int at = frameOfLabel(step)) onFrame(at, [this] { stop(); });
}

}  // namespace roguebeau
