/*
 * Runs a scripted round as a chain of handlers: a handler usually removes its own listener,
 * changes what the scene shows and arms the next target. Both holds feed the meter through
 * cheakKissTime, which is attached to the frame event only while a press lasts and which opens a
 * popup when a hold has reached its step count. slow and barCount belong to MainLevel and are not
 * cleared between the holds, so the second continues from the first one's steps. The start button
 * and the Skip button both leave through the bubbling "gameStart".
 */
#include "screens/tutorial.hpp"

#include "kit/host_link.hpp"
#include "top/arming.hpp"
#include "top/scene.hpp"

namespace frisktide {

namespace {
struct PopupPlace {
    const char* name;
    double x, y, scale;
};
// Where the scene's one-frame motion puts the popups (at depth 0, unrotated, so the module's
// perspective leaves them as placed).
constexpr PopupPlace kPopups[] = {{"firstPopup_mc", 419.25, 118.25, 1.627975},
                                  {"secondPopup_mc", 192.5, 78.8, 1},
                                  {"thirdPopup_mc", 478.05, 677.05, 1}};
}  // namespace

Tutorial::Tutorial() : MainLevel(kClassName) {
    setName("Tutorial");
    girl_ = part("girlBeach_mc");
    flirtBoy_ = part("flirtBoy_mc");
    beachBoy_ = part("beachBoy_mc");
    lotion_ = part("loation_mc");
    // A part that is not found becomes an empty clip, so the handlers can use these four pointers
    // without null checks.
    for (auto* c : {&girl_, &flirtBoy_, &beachBoy_, &lotion_})
        if (!*c) *c = std::make_shared<pg::Clip>();
    panel_.emplace(part("panel_mc"));
    // The order matters: initMain already uses the four clips, and its addMeter looks up _tim,
    // which initValues creates, to place the meter below it.
    initValues();
    initMain();
    // Placing and hiding happen when frame 1 is reached. A popup that is not in the scene is
    // passed over.
    onFrame(1, [this] {
        for (const auto& p : kPopups) {
            if (auto popup = child(p.name)) {
                popup->setPosition(p.x, p.y);
                popup->setScale(p.scale);
                popup->setVisible(false);
            }
        }
    });
}

// Called from the constructor, where this class's version runs. It does not call
// MainLevel::initMain, which creates the countdown, so the tutorial has no running clock.
void Tutorial::initMain() {
    Main_mc = this;
    addMeter();
    FillingSpeed = false;
    beachBoy_->showFrame(1);
    canKiss = true;
    girl_->playFrom(1);
    scene::showFrame(*this, "gap_mc", 1);
    // Nothing is armed yet at this point; the call matters for its markButton(..., false) part,
    // which starts the lotion, the boyfriend and the boy as plain pictures.
    removeAllListener();
    scene::setVisible(*this, "mainIns", true);
    scene::setVisible(*this, "flirty.flirtmanglow", false);
    scene::setVisible(*this, "mouseArrow", false);
    // True means that the lotion has not been armed yet; the first press on the hint button clears
    // it.
    listRemove = true;
    scene::setVisible(*this, "panel_mc", false);
    scene::setVisible(*this, "hint_mc1", true);
    scene::setVisible(*this, "hint_mc", false);
    scene::setVisible(*this, "massage_mc", true);
    scene::setVisible(*this, "loation_mc.glow_mc", false);
    scene::setVisible(*this, "beachBoy_mc.glow_mc", false);
    scene::setVisible(*this, "secondPopup_mc", false);
    scene::setVisible(*this, "thirdPopup_mc", false);
    if (auto b = child("mainIns.skip_mc")) {
        markButton(b.get(), true);
        b->listen(pg::events::tap, pg::Handler(this, &Tutorial::onmainIns));
    }
    setUpStore();
}

// The marker is left for the store's own write when the module closes.
void Tutorial::setUpStore() {
    shared = pg::SaveStore::open(kStore);
    auto skip = child("skip_mc");
    // The marker is set as soon as the tutorial is built, not when it is finished, so a player who
    // leaves halfway still counts as having seen it.
    if (!shared->has("skip")) {
        shared->set("skip", true);
        if (skip) skip->setVisible(false);
        return;
    }
    if (!skip) return;
    skip->setVisible(true);
    markButton(skip.get(), true);
    skip->listen(pg::events::tap, pg::Handler(this, &Tutorial::onSkipBtnClick));
}

// Looked up anew at each use and null when the clip has no such child, so callers test the result.
pg::Node* Tutorial::glowBoy() const { return child("flirty.flirtmanglow.boy").get(); }

pg::Node* Tutorial::boy() const { return flirtBoy_->child("boy").get(); }

void Tutorial::heroAndBoy(int frame) {
    girl_->playFrom(frame);
    flirtBoy_->playFrom(frame);
}

void Tutorial::onSkipBtnClick() {
    kit::host_link::logEvent("FKT - Skip Tutorial");
    // Taking the listener off first keeps a second tap from sending "gameStart" again.
    if (auto skip = child("skip_mc")) skip->unlisten(pg::events::tap, pg::Handler(this, &Tutorial::onSkipBtnClick));
    removeAllListener();
    emit("gameStart", true);
}

// ---- step 0: the card

void Tutorial::onmainIns() {
    if (auto b = child("mainIns.skip_mc")) b->unlisten(pg::events::tap, pg::Handler(this, &Tutorial::onmainIns));
    kit::host_link::logEvent("FKT - Start Tutorial");
    scene::setVisible(*this, "mainIns", false);
    scene::setVisible(*this, "mouseArrow", true);
    // The boy and his glowing copy take turns: the copy is shown for the first hold, and
    // cheakKissTime swaps them back when that hold is complete.
    flirtBoy_->setVisible(false);
    scene::setVisible(*this, "flirty.flirtmanglow", true);
    if (auto* g = glowBoy()) {
        markButton(g, true);
        // One listener starts the hold and three end it, so sliding off the boy or losing the
        // press stops the meter just as a release does.
        g->listen(pg::events::press, pg::Handler(this, &Tutorial::onGirlDownClick1));
        g->listen(pg::events::release, pg::Handler(this, &Tutorial::removeDownListener));
        g->listen(pg::events::pointerLeave, pg::Handler(this, &Tutorial::removeDownListener));
        g->listen(pg::events::pressCancel, pg::Handler(this, &Tutorial::removeDownListener));
    }
}

// ---- the holds

void Tutorial::onGirlDownClick1() {
    girl_->playFrom("flirt");
    scene::playFrom(*this, "flirty.flirtmanglow", "flirt");
    // The meter moves only while this frame listener is attached, so a hold is ended by endHold
    // and not by a flag.
    listen(pg::events::frame, pg::Handler(this, &Tutorial::cheakKissTime));
    listen(pg::events::release, pg::Handler(this, &Tutorial::onStageUpClick));
}

// The second hold works like the first but plays flirtBoy_ himself, since the glowing copy is
// hidden by now.
void Tutorial::onGirlDownClick() {
    girl_->playFrom("flirt");
    flirtBoy_->playFrom("flirt");
    listen(pg::events::frame, pg::Handler(this, &Tutorial::cheakKissTime));
    listen(pg::events::release, pg::Handler(this, &Tutorial::onStageUpClick));
}

// Both kinds of hold attach the same two listeners, so this one method ends either.
void Tutorial::endHold() {
    unlisten(pg::events::frame, pg::Handler(this, &Tutorial::cheakKissTime));
    unlisten(pg::events::release, pg::Handler(this, &Tutorial::onStageUpClick));
}

// Leaves slow as it is, unlike removeDownListener, so a partly held step of the second hold
// carries over to the next press.
void Tutorial::onStageUpClick() {
    endHold();
    heroAndBoy(1);
}

// Ends a try at the first hold and drops the unfinished step. Let go after 13 frames, for example,
// and the 2 full steps stay in barCount while the other 3 frames are lost.
void Tutorial::removeDownListener() {
    endHold();
    slow = 0;
    scene::setVisible(*this, "info_mc", false);
    heroAndBoy(1);
    scene::playFrom(*this, "flirty.flirtmanglow", 2);
}

void Tutorial::cheakKissTime() {
    if (!canKiss) return;
    meterFrame(kPeriod);
    // slow is 0 here only on the frame that completes a step, so the step counts below are
    // compared once a step. The first hold takes 15 * 5 = 75 held frames; the second adds 31 - 15
    // = 16 steps, or 80 frames.
    if (slow != 0) return;
    if (barCount == kFirstHold) {
        scene::setVisible(*this, "mouseArrow", false);
        // The press listener must go along with the hold, or another press would carry the meter
        // past 15 while the popup is open.
        if (auto* g = glowBoy()) {
            markButton(g, false);
            g->unlisten(pg::events::press, pg::Handler(this, &Tutorial::onGirlDownClick1));
            g->unlisten(pg::events::release, pg::Handler(this, &Tutorial::removeDownListener));
            g->unlisten(pg::events::pointerLeave, pg::Handler(this, &Tutorial::removeDownListener));
            g->unlisten(pg::events::pressCancel, pg::Handler(this, &Tutorial::removeDownListener));
        }
        scene::setVisible(*this, "flirty.flirtmanglow", false);
        flirtBoy_->setVisible(true);
        girl_->playFrom(2);
        scene::playFrom(*this, "flirty.flirtmanglow", 2);
        beachBoy_->playFrom("startExcel");
        scene::setVisible(*this, "massage_mc", true);
        scene::setVisible(*this, "secondPopup_mc", true);
        if (auto ok = child("secondPopup_mc.ok_btn")) {
            markButton(ok.get(), true);
            ok->listen(pg::events::tap, pg::Handler(this, &Tutorial::onOkClick));
        }
        // Ends the hold although the pointer may still be down, so the meter stands still behind
        // the popup.
        endHold();
    } else if (barCount == kSecondHold) {
        scene::setVisible(*this, "mouseArrow", false);
        scene::setVisible(*this, "thirdPopup_mc", true);
        if (auto ok = child("thirdPopup_mc.ok_btn")) {
            markButton(ok.get(), true);
            ok->listen(pg::events::tap, pg::Handler(this, &Tutorial::ThirdOkbutton));
        }
        endHold();
        if (auto* b = boy()) {
            markButton(b, false);
            b->unlisten(pg::events::press, pg::Handler(this, &Tutorial::onGirlDownClick));
        }
    }
}

// ---- steps 2 to 7

void Tutorial::onOkClick() {
    if (auto ok = child("secondPopup_mc.ok_btn")) ok->unlisten(pg::events::tap, pg::Handler(this, &Tutorial::onOkClick));
    scene::setVisible(*this, "secondPopup_mc", false);
    // The scene waits from here for the hint button; the lotion is not armed until that has been
    // pressed.
    beachBoy_->playFrom("towardGirl");
    scene::setVisible(*this, "info_mc", true);
    scene::setVisible(*this, "hint_mc1", false);
    if (auto h = child("hint_mc")) {
        h->setVisible(true);
        h->listen(pg::events::press, pg::Handler(this, &Tutorial::onHintRollOver));
        h->listen(pg::events::release, pg::Handler(this, &Tutorial::onHintRollOut));
    }
}

void Tutorial::onHintRollOver() {
    panel_->showPlain();
    flirtBoy_->setVisible(true);
    scene::setVisible(*this, "flirty.flirtmanglow", false);
    scene::setVisible(*this, "info_mc", false);
    // The panel shows on each press, but the lotion is armed on the first one only. Otherwise a
    // later press would bring back its glow and its tap after it had been used.
    if (!listRemove) return;
    listRemove = false;
    markButton(lotion_.get(), true);
    scene::setVisible(*lotion_, "glow_mc", true);
    lotion_->listen(pg::events::tap, pg::Handler(this, &Tutorial::onLoationClick));
}

// The delay leaves time to read the panel after letting go; a new press cancels it through
// showPlain.
void Tutorial::onHintRollOut() { panel_->hideAfter(HintPanel::kHideAfterRelease); }

void Tutorial::onLoationClick() {
    scene::setVisible(*this, "info_mc", false);
    markButton(lotion_.get(), false);
    scene::setVisible(*lotion_, "glow_mc", false);
    lotion_->unlisten(pg::events::tap, pg::Handler(this, &Tutorial::onLoationClick));
    // Stops the boyfriend's "towardGirl" motion on frame 1 before he becomes the next tap target.
    beachBoy_->showFrame(1);
    markButton(beachBoy_.get(), true);
    beachBoy_->listen(pg::events::tap, pg::Handler(this, &Tutorial::onBoyFristClick));
}

void Tutorial::onBoyFristClick() {
    scene::setVisible(*this, "mouseArrow", true);
    markButton(beachBoy_.get(), false);
    beachBoy_->unlisten(pg::events::tap, pg::Handler(this, &Tutorial::onBoyFristClick));
    beachBoy_->playFrom("massageStart");
    scene::setVisible(*this, "massage_mc", false);
    FillingSpeed = true;
    popupStr = "distract";
    panel_->goTo("distract");
    // The second hold is armed while the massage plays, so distracting and massaging run side by
    // side.
    if (auto* b = boy()) {
        markButton(b, true);
        b->listen(pg::events::press, pg::Handler(this, &Tutorial::onGirlDownClick));
    }
    // The end of the massage is found by checking the clip's label on every frame.
    beachBoy_->listen(pg::events::frame, pg::Handler(this, &Tutorial::startEnterFrame));
}

void Tutorial::startEnterFrame() {
    if (beachBoy_->label() != "massageEnd") return;
    // The listener removes itself at the first match, so what follows runs once even if the clip
    // stays on that label for several frames.
    beachBoy_->unlisten(pg::events::frame, pg::Handler(this, &Tutorial::startEnterFrame));
    scene::setVisible(*this, "massage_mc", true);
    scene::setVisible(*this, "panel_mc", false);
    removeAllListener();
}

void Tutorial::ThirdOkbutton() {
    if (auto ok = child("thirdPopup_mc.ok_btn")) ok->unlisten(pg::events::tap, pg::Handler(this, &Tutorial::ThirdOkbutton));
    scene::setVisible(*this, "mouseArrow", false);
    scene::setVisible(*this, "thirdPopup_mc", false);
    // cheakKissTime has already ended the hold before this popup could be tapped; repeating it
    // changes nothing.
    endHold();
    if (auto start = child("time_mc.start_mc")) {
        markButton(start.get(), true);
        start->listen(pg::events::tap, pg::Handler(this, &Tutorial::onStartBtnClick));
    }
    // Logged when the last popup is confirmed, so the tutorial counts as finished even before the
    // start button is tapped.
    kit::host_link::logEvent("FKT - Finish Tutorial");
    scene::setVisible(*this, "time_mc", true);
    flirtBoy_->showFrame(2);
    girl_->showFrame(2);
    // From here the figures are frozen one by one, including the eyes, which are clips of their
    // own and would go on moving after their parents stop.
    beachBoy_->stop();
    scene::stop(*this, "girlBeach_mc.head.eyes");
    scene::stop(*this, "flirtBoy_mc.head.eyes");
    scene::stop(*this, "ballBoy_mc");
    scene::setVisible(*this, "hint_mc", false);
    scene::setVisible(*this, "hint_mc1", true);
    scene::setVisible(*this, "massage_mc", false);
}

void Tutorial::onStartBtnClick() { emit("gameStart", true); }

// Can be called at any step, whether or not the listeners are attached: initMain, the Skip button
// and the end of the massage all use it. A new listener on the hint button, the lotion, the
// boyfriend or the boy belongs here too.
void Tutorial::removeAllListener() {
    if (auto h = child("hint_mc")) {
        h->unlisten(pg::events::press, pg::Handler(this, &Tutorial::onHintRollOver));
        h->unlisten(pg::events::release, pg::Handler(this, &Tutorial::onHintRollOut));
    }
    markButton(child("question_mc").get(), false);
    markButton(lotion_.get(), false);
    lotion_->unlisten(pg::events::tap, pg::Handler(this, &Tutorial::onLoationClick));
    markButton(beachBoy_.get(), false);
    beachBoy_->unlisten(pg::events::tap, pg::Handler(this, &Tutorial::onBoyFristClick));
    beachBoy_->unlisten(pg::events::frame, pg::Handler(this, &Tutorial::startEnterFrame));
    endHold();
    if (auto* b = boy()) {
        markButton(b, false);
        b->unlisten(pg::events::press, pg::Handler(this, &Tutorial::onGirlDownClick));
        b->unlisten(pg::events::pointerLeave, pg::Handler(this, &Tutorial::removeDownListener));
    }
}

}  // namespace frisktide
