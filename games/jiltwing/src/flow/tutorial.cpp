// The tutorial frame's steps that run on the game clip: flirting with the tutorial boy, the geek
// calmed by holding him, and the last pop-up's Start. The pages' own scripts are in tutorial/.
#include <cmath>

#include "kit/art_parts.hpp"
#include "flow/input.hpp"
#include "flow/main.hpp"

namespace jiltwing {

namespace {
// Returns an effect to its idle state, before the first hold and after each one.
void resetEffect(pg::Clip& effect) {
    effect.showFrame(1);
    effect.setVisible(false);
}
}  // namespace

// Puts the parts back to their starting state, as the tutorial can be entered again from the
// title. The geek stays hidden until showGeek; at first only the boy answers a hold.
void main::startTutorial() {
    kit::need<HealthBar>(*this, "panel_mc.girl_meter_mc.girl_health_bar")->stopHealth();
    auto geek = kit::need(*this, "enemy1_mc");
    geek->showFrame(1);
    kit::need(*this, "enemy1_mc.enemy1_bar")->showFrame(1);
    geek->setVisible(false);
    resetEffect(*kit::need(*this, "pair_mc.boy_mc.effect_mc"));
    resetEffect(*kit::need(*this, "pair_mc.boy_shadow_mc.effect_mc"));
    listenToHold(*kit::need<pg::Node>(*this, "pair_mc.boy_mc"), pg::Handler(this, &main::onStartFlirt),
                 pg::Handler(this, &main::onStopFlirt));
    kit::need(*this, "pair_mc.boy_bar_mc")->showFrame(1);
}

void main::onStartFlirt(pg::Event&) {
    auto hand = kit::need(*this, "fgirl_mc.girl_hand");
    // A hand still finishing its last gesture is left alone; only an idle one starts from frame 2.
    if (hand->frame() == 1) hand->playFrom(2);
    kit::need<pg::Node>(*this, "skip_mc")->setVisible(false);
    auto effect = kit::need(*this, "pair_mc.boy_mc.effect_mc");
    effect->setVisible(true);
    effect->play();
    kit::need(*this, "pair_mc.boy_shadow_mc.effect_mc")->play();
    // Set while the hand is still before frame 18, where its script reads the flag and holds the
    // gesture.
    girl_flirt = true;
    kit::need(*this, "pair_mc.boy_mc")->showFrame(2);
    kit::need(*this, "pair_mc.boy_shadow_mc")->showFrame(2);
    // This frame listener does the filling and also marks the boy as held: onStopFlirt tests for
    // it.
    kit::need(*this, "pair_mc.boy_mc")->listen(pg::events::frame, pg::Handler(this, &main::tutorialFlirtStep));
}

// Runs once a frame during a hold. The bar rises by 2 from frame 1, so it reads 99 after 49 steps
// and the 50th completes it. A release does not rewind the bar, so the next hold carries on from
// there.
void main::tutorialFlirtStep() {
    auto bar = kit::need(*this, "pair_mc.boy_bar_mc");
    bar->showFrame(bar->frame() + 2);
    // The girl's meter runs at half the bar's frame, rounded down: bar frame 51 gives 25.
    kit::need(*this, "panel_mc.girl_meter_mc.girl_health_bar")->showFrame(int(std::floor(bar->frame() / 2.0)));
    if (bar->frame() < 100) return;
    auto boy = kit::need(*this, "pair_mc.boy_mc");
    // The hold handlers go first, so letting go of the full boy no longer reaches onStopFlirt and
    // the boy cannot be pressed again.
    unlistenHold(*boy, pg::Handler(this, &main::onStartFlirt), pg::Handler(this, &main::onStopFlirt));
    girl_flirt = false;
    kit::need(*this, "fgirl_mc.girl_hand")->playFrom("flirtdone");
    boy->unlisten(pg::events::frame, pg::Handler(this, &main::tutorialFlirtStep));
    boy->showFrame(1);
    kit::need(*this, "pair_mc.boy_shadow_mc")->showFrame(1);
    kit::need(*this, "pair_mc.girl_mc")->showFrame(2);
    kit::need(*this, "tutorial_mc")->showFrame(2);
    resetEffect(*kit::need(*this, "pair_mc.boy_mc.effect_mc"));
    resetEffect(*kit::need(*this, "pair_mc.boy_shadow_mc.effect_mc"));
}

void main::onStopFlirt(pg::Event& e) {
    auto boy = kit::need(*this, "pair_mc.boy_mc");
    // Only a held boy is let go (not one the pointer merely passes or is released over).
    if (!boy->isListening(pg::events::frame)) return;
    endTutorialFlirt();
}

void main::endTutorialFlirt() {
    girl_flirt = false;
    auto boy = kit::need(*this, "pair_mc.boy_mc");
    boy->showFrame(1);
    kit::need(*this, "pair_mc.boy_shadow_mc")->showFrame(1);
    // Clearing `girl_flirt` does not free a hand already stopped on frame 18, because the flag is
    // read only on arrival there; this jump sets it moving.
    kit::need(*this, "fgirl_mc.girl_hand")->playFrom("flirtdone");
    boy->unlisten(pg::events::frame, pg::Handler(this, &main::tutorialFlirtStep));
    resetEffect(*kit::need(*this, "pair_mc.boy_mc.effect_mc"));
    resetEffect(*kit::need(*this, "pair_mc.boy_shadow_mc.effect_mc"));
}

void main::onCont2(pg::Event& e) {
    // The button's handler removes itself, so a second tap cannot bring the geek in twice.
    if (e.currentTarget()) e.currentTarget()->unlisten(pg::events::tap, pg::Handler(this, &main::onCont2));
    showGeek();
}

void main::showGeek() {
    kit::need(*this, "tutorial_mc")->showFrame(3);
    auto geek = kit::need(*this, "enemy1_mc");
    geek->play();
    geek->setVisible(true);
    listenToHold(*geek, pg::Handler(this, &main::onStartGeek), pg::Handler(this, &main::onStopGeek));
    // The geek's bar starts full and is emptied by holding him, the reverse of the boy's bar.
    kit::need(*this, "enemy1_mc.enemy1_bar")->showFrame(100);
}

void main::onStartGeek() { kit::need(*this, "enemy1_mc")->listen(pg::events::frame, pg::Handler(this, &main::calmGeekStep)); }

// Needs no test for a hold, unlike onStopFlirt: it only removes the listener and changes nothing
// on screen.
void main::onStopGeek() { kit::need(*this, "enemy1_mc")->unlisten(pg::events::frame, pg::Handler(this, &main::calmGeekStep)); }

void main::calmGeekStep() {
    auto bar = kit::need(*this, "enemy1_mc.enemy1_bar");
    // From 100 the bar falls by 2 a frame: 49 steps bring it to 2, and the 50th gives 0, which
    // ends the step without being shown. After an early release the bar keeps its place.
    int f = bar->frame() - 2;
    if (f > 0) {
        bar->showFrame(f);
        return;
    }
    auto geek = kit::need(*this, "enemy1_mc");
    unlistenHold(*geek, pg::Handler(this, &main::onStartGeek), pg::Handler(this, &main::onStopGeek));
    // With the release handlers gone, nothing else would remove the frame listener, and this step
    // would go on running.
    onStopGeek();
    kit::need(*this, "tutorial_mc")->showFrame(4);
}

void main::onStartButton(pg::Event&) {
    // A press counts only during the tutorial and with the store open; levelFrame clears the flag
    // on level 1, so a later press does nothing.
    if (!isTutorial || !shared) return;
    // Left for the store's own write when the module closes.
    shared->set("skip", true);
    showFrame("level1");
}

}  // namespace jiltwing
