// The tutorial frame's steps that run on the game clip: flirting with the tutorial boy, the geek
// calmed by holding him, and the last pop-up's Start. The pages' own scripts are in tutorial/.
#include <cmath>

#include "clips/art_parts.hpp"
#include "flow/input.hpp"
#include "flow/main.hpp"

namespace jiltwing {

namespace {
void resetEffect(pg::Clip& effect) {
    effect.showFrame(1);
    effect.setVisible(false);
}
}  // namespace

void main::startTutorial() {
    need<HealthBar>(*this, "panel_mc.girl_meter_mc.girl_health_bar")->stopHealth();
    auto geek = need(*this, "enemy1_mc");
    geek->showFrame(1);
    need(*this, "enemy1_mc.enemy1_bar")->showFrame(1);
    geek->setVisible(false);
    resetEffect(*need(*this, "pair_mc.boy_mc.effect_mc"));
    resetEffect(*need(*this, "pair_mc.boy_shadow_mc.effect_mc"));
    listenToHold(*need<pg::Node>(*this, "pair_mc.boy_mc"), pg::Handler(this, &main::onStartFlirt),
                 pg::Handler(this, &main::onStopFlirt));
    need(*this, "pair_mc.boy_bar_mc")->showFrame(1);
}

void main::onStartFlirt(pg::Event&) {
    auto hand = need(*this, "fgirl_mc.girl_hand");
    if (hand->frame() == 1) hand->playFrom(2);
    need<pg::Node>(*this, "skip_mc")->setVisible(false);
    auto effect = need(*this, "pair_mc.boy_mc.effect_mc");
    effect->setVisible(true);
    effect->play();
    need(*this, "pair_mc.boy_shadow_mc.effect_mc")->play();
    girl_flirt = true;
    need(*this, "pair_mc.boy_mc")->showFrame(2);
    need(*this, "pair_mc.boy_shadow_mc")->showFrame(2);
    need(*this, "pair_mc.boy_mc")->listen(pg::events::frame, pg::Handler(this, &main::tutorialFlirtStep));
}

void main::tutorialFlirtStep() {
    auto bar = need(*this, "pair_mc.boy_bar_mc");
    bar->showFrame(bar->frame() + 2);
    need(*this, "panel_mc.girl_meter_mc.girl_health_bar")->showFrame(int(std::floor(bar->frame() / 2.0)));
    if (bar->frame() < 100) return;
    auto boy = need(*this, "pair_mc.boy_mc");
    unlistenHold(*boy, pg::Handler(this, &main::onStartFlirt), pg::Handler(this, &main::onStopFlirt));
    girl_flirt = false;
    need(*this, "fgirl_mc.girl_hand")->playFrom("flirtdone");
    boy->unlisten(pg::events::frame, pg::Handler(this, &main::tutorialFlirtStep));
    boy->showFrame(1);
    need(*this, "pair_mc.boy_shadow_mc")->showFrame(1);
    need(*this, "pair_mc.girl_mc")->showFrame(2);
    need(*this, "tutorial_mc")->showFrame(2);
    resetEffect(*need(*this, "pair_mc.boy_mc.effect_mc"));
    resetEffect(*need(*this, "pair_mc.boy_shadow_mc.effect_mc"));
}

void main::onStopFlirt(pg::Event& e) {
    auto boy = need(*this, "pair_mc.boy_mc");
    // Only a held boy is let go (not one the pointer merely passes or is released over).
    if (!boy->isListening(pg::events::frame)) return;
    endTutorialFlirt();
}

void main::endTutorialFlirt() {
    girl_flirt = false;
    auto boy = need(*this, "pair_mc.boy_mc");
    boy->showFrame(1);
    need(*this, "pair_mc.boy_shadow_mc")->showFrame(1);
    need(*this, "fgirl_mc.girl_hand")->playFrom("flirtdone");
    boy->unlisten(pg::events::frame, pg::Handler(this, &main::tutorialFlirtStep));
    resetEffect(*need(*this, "pair_mc.boy_mc.effect_mc"));
    resetEffect(*need(*this, "pair_mc.boy_shadow_mc.effect_mc"));
}

void main::onCont2(pg::Event& e) {
    if (e.currentTarget()) e.currentTarget()->unlisten(pg::events::tap, pg::Handler(this, &main::onCont2));
    showGeek();
}

void main::showGeek() {
    need(*this, "tutorial_mc")->showFrame(3);
    auto geek = need(*this, "enemy1_mc");
    geek->play();
    geek->setVisible(true);
    listenToHold(*geek, pg::Handler(this, &main::onStartGeek), pg::Handler(this, &main::onStopGeek));
    need(*this, "enemy1_mc.enemy1_bar")->showFrame(100);
}

void main::onStartGeek() { need(*this, "enemy1_mc")->listen(pg::events::frame, pg::Handler(this, &main::calmGeekStep)); }

void main::onStopGeek() { need(*this, "enemy1_mc")->unlisten(pg::events::frame, pg::Handler(this, &main::calmGeekStep)); }

void main::calmGeekStep() {
    auto bar = need(*this, "enemy1_mc.enemy1_bar");
    int f = bar->frame() - 2;
    if (f > 0) {
        bar->showFrame(f);
        return;
    }
    auto geek = need(*this, "enemy1_mc");
    unlistenHold(*geek, pg::Handler(this, &main::onStartGeek), pg::Handler(this, &main::onStopGeek));
    onStopGeek();
    need(*this, "tutorial_mc")->showFrame(4);
}

void main::onStartButton(pg::Event&) {
    if (!isTutorial || !shared) return;
    // Left for the store's own write when the module closes.
    shared->set("skip", true);
    showFrame("level1");
}

}  // namespace jiltwing
