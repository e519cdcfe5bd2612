/*
 * Runs the mechanics that playable levels share: a hold that is judged frame by frame, a countdown
 * that can end the level, and the hint panel. startHold makes cheakKissTime run on every frame,
 * and that hands over to the level's own caught or win; stopHold takes off the same two listeners.
 * Catches reach this code as the number in forlevelose, which countCatch turns into hearts and
 * stars. The pointer is followed by a separate frame handler that uses _mp unchecked, so
 * addPointerClip fills _mp before registering it.
 */
#include "top/play_level.hpp"

#include "art/timeline_steps.hpp"
#include "pg/display/art.hpp"
#include "pg/display/stage.hpp"
#include "top/arming.hpp"
#include "top/scene.hpp"

namespace frisktide {

PlayLevel::PlayLevel(std::string_view symbol) : MainLevel(symbol) { panel_.emplace(part("panel_mc")); }

int PlayLevel::getStars() {
    // The base's star can lag behind stars until this is called, so read the result here rather
    // than the field.
    star = stars;
    return star;
}

void PlayLevel::onTimer1(pg::Event& e) {
    MainLevel::onTimer1(e);
    int count = countdown->count();
    // With TIME at 120, the first tick shows 119 and the 119th shows 1. A count of 120 is left out
    // here, and "0" is written below once isTimerOver is set.
    if (count > 0 && count < TIME) showTime(std::to_string(TIME - count));
    if (!isTimerOver) return;
    showTime("0");
    scene::setVisible(*this, "timerlose_pop_mc", true);
    emit("Hide Pause Btn", true);
    removeAllListener();
    removeMouseDown();
    firstClick = false;
    countdown->stop();
    pauseGame();
    // Stored before onLoose so that getIncompleteCause already gives 1 when "LevelLoose" is sent.
    _loseCause = 1;
    onLoose();
}

void PlayLevel::addPointerClip() {
    _mp = std::dynamic_pointer_cast<pg::Clip>(pg::makeSymbol("MousePT"));
    if (!_mp) _mp = std::make_shared<PassThroughClip>();
    _mp->setName("_mp");
    auto marker = child("emptyMC");
    int at = marker ? indexOf(marker.get()) : -1;
    // Inserting at the marker's own index moves the marker up by one, which leaves the pointer
    // clip directly beneath it; without a marker the clip goes on top.
    addChildAt(_mp, at < 0 ? childCount() : std::size_t(at));
    onEnterFrameFunction();
    listen(pg::events::frame, pg::Handler(this, &PlayLevel::onEnterFrameFunction));
}

void PlayLevel::setUpHintPanel() { panel_->reset(); }

void PlayLevel::setPanel(std::string_view label) {
    popupStr = std::string(label);
    panel_->goTo(label);
}

void PlayLevel::listenToHelpButtons() {
    if (auto h = child("hint_mc")) {
        h->listen(pg::events::press, pg::Handler(this, &PlayLevel::onHintRollOver));
        h->listen(pg::events::release, pg::Handler(this, &PlayLevel::onHintRollOut));
    }
    if (auto q = child("question_mc")) {
        markButton(q.get(), true);
        q->listen(pg::events::press, pg::Handler(this, &PlayLevel::onInfoRollOver));
        q->listen(pg::events::release, pg::Handler(this, &PlayLevel::onInfoRollOut));
    }
}

void PlayLevel::listenToButtons() {
    listenToHelpButtons();
    if (auto b = panel_->clip()->child("btn_on")) b->listen(pg::events::tap, pg::Handler(this, &PlayLevel::onOnClicked));
    if (auto b = panel_->clip()->child("btn_off")) b->listen(pg::events::tap, pg::Handler(this, &PlayLevel::onOffClicked));
}

void PlayLevel::stopListeningToButtons() {
    if (auto h = child("hint_mc")) {
        h->unlisten(pg::events::press, pg::Handler(this, &PlayLevel::onHintRollOver));
        h->unlisten(pg::events::release, pg::Handler(this, &PlayLevel::onHintRollOut));
    }
    if (auto q = child("question_mc")) {
        markButton(q.get(), false);
        q->unlisten(pg::events::press, pg::Handler(this, &PlayLevel::onInfoRollOver));
        q->unlisten(pg::events::release, pg::Handler(this, &PlayLevel::onInfoRollOut));
    }
}

void PlayLevel::startHold() {
    holding_ = true;
    listen(pg::events::frame, pg::Handler(this, &PlayLevel::cheakKissTime));
    listen(pg::events::release, pg::Handler(this, &PlayLevel::onStageUpClick));
}

void PlayLevel::stopHold() {
    holding_ = false;
    unlisten(pg::events::frame, pg::Handler(this, &PlayLevel::cheakKissTime));
    unlisten(pg::events::release, pg::Handler(this, &PlayLevel::onStageUpClick));
}

// Seen frames never add to the meter, because canKiss is tested first. Neither branch ends the
// hold here: until stopHold runs, the next frame comes back to this method.
void PlayLevel::cheakKissTime() {
    if (!canKiss) {
        caught();
        return;
    }
    if (meterStep()) win();
}

// The caller raises forlevelose first. From 3 stars, catch 1 leaves 2 and catch 2 leaves 1; catch
// 3 changes only its heart, so stars stays at 1.
bool PlayLevel::countCatch() {
    if (forlevelose == 1) {
        stars = 2;
        scene::showFrame(*_heart, "heart_meter_1", 2);
    } else if (forlevelose == 2) {
        stars = 1;
        scene::showFrame(*_heart, "heart_meter_2", 2);
    } else if (forlevelose == 3) {
        scene::showFrame(*_heart, "heart_meter_3", 2);
    }
    return forlevelose == 3;
}

void PlayLevel::onHintRollOver() {
    // isTimerStart begins as true in the base, so startPlay runs only after the flag has been
    // cleared, and again on each press until it is set.
    if (!isTimerStart) startPlay();
    hint = true;
    panel_->show();
    scene::setVisible(*this, "info_mc", false);
}

void PlayLevel::onHintRollOut() { panel_->hideAfter(HintPanel::kHideAfterRelease); }

void PlayLevel::onOnClicked() { panel_->choose(true); }

void PlayLevel::onOffClicked() { panel_->choose(false); }

void PlayLevel::onInfoRollOver() { scene::setVisible(*this, "info_mc", true); }

void PlayLevel::onInfoRollOut() { scene::setVisible(*this, "info_mc", false); }

void PlayLevel::onEnterFrameFunction() {
    if (auto* s = stage()) {
        // The pointer is in stage coordinates while _mp is a child of the level, hence the
        // conversion. It comes before the overlap test so that the test uses this frame's
        // position.
        pg::Point p = fromStage(s->pointer());
        _mp->setPosition(p.x, p.y);
    }
    if (!hint) return;
    auto zone = child("visibleHit");
    if (zone && _mp->overlapsPixels(*zone)) panel_->hideNow();
}

}  // namespace frisktide
