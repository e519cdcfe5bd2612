// First-visit guidance inside the camera level: the level-1 tutorial's five pages, the closing
// of a photo taken in tutorial mode, and level 3's first instruction.
#include "kit/game_obj.hpp"
#include "level/level_mc.hpp"
#include "pg/display/timer.hpp"
#include "root/document_class.hpp"

namespace cupidcam {

namespace {
std::shared_ptr<pg::Node> readyButton(pg::Clip& popup) { return popup.child("ready_btn"); }
}  // namespace

// The first page shows no camera and wires no play listeners; only the ready button leads on,
// through gotoStep2 to step2 and then through gotoStep3 to step3.
void LevelMC_14::startTutorial() {
    if (auto glow = child("obj1_mc.center_glow")) glow->setVisible(false);
    if (auto cam = camera()) cam->setVisible(false);
    if (auto hb = handle()) hb->stop();
    if (auto p = popup())
        if (auto ready = readyButton(*p)) ready->listen(pg::events::tap, pg::Handler(this, &LevelMC_14::gotoStep2));
}

void LevelMC_14::gotoStep2() {
    // The listener comes off before the next page adds its own to the button of the same name, so
    // one tap moves on by one page.
    if (auto p = popup())
        if (auto ready = readyButton(*p)) ready->unlisten(pg::events::tap, pg::Handler(this, &LevelMC_14::gotoStep2));
    step2();
}

void LevelMC_14::step2() {
    if (ended_) return;
    auto p = popup();
    if (p) p->showFrame(2);
    // The scene is held on frame 145 while the player learns the controls, and endTutorial resumes
    // it at 231, so the frames between are not played.
    if (auto s = scene()) s->showFrame(kTutorialHold);
    if (p)
        if (auto ready = readyButton(*p)) ready->listen(pg::events::tap, pg::Handler(this, &LevelMC_14::gotoStep3));
}

void LevelMC_14::gotoStep3() {
    if (auto p = popup())
        if (auto ready = readyButton(*p)) ready->unlisten(pg::events::tap, pg::Handler(this, &LevelMC_14::gotoStep3));
    step3();
}

void LevelMC_14::step3() {
    if (ended_) return;
    if (auto p = popup()) p->showFrame(3);
    if (auto cam = camera()) cam->setVisible(true);
    if (auto hb = handle()) hb->play();
    // Dragging is switched on here but the photo screen is not, so the player has to move the
    // camera before a photo can be taken. step4 turns this round.
    wireHandle(true);
    wirePointerMoves(true);
}

void LevelMC_14::step4() {
    if (auto p = popup()) p->showFrame(4);
    // The camera stays where it was dropped until the photo.
    wireHandle(false);
    wirePointerMoves(false);
    wirePhotoScreen(true);
}

void LevelMC_14::closeTutorialPhoto() {
    // With the screen unhooked, no second photo can be taken while the closing page is up.
    wirePhotoScreen(false);
    if (currentLevel != 3)
        if (auto p = popup()) p->showFrame(5);
    // setUp must have made the timer, as it is used here without a null test. Its three ticks of
    // one second keep the page up for 3 seconds before endTutorial.
    tutorialTimer->listen(pg::events::ticksDone, pg::Handler(this, &LevelMC_14::endTutorial));
    tutorialTimer->start();
}

// Both endTutorial and levelCompleted come through here. Taking the listener off as well keeps a
// level that ended during the wait from resuming its scene.
void LevelMC_14::stopTutorialTimer() {
    if (!tutorialTimer) return;
    tutorialTimer->reset();
    tutorialTimer->unlisten(pg::events::ticksDone, pg::Handler(this, &LevelMC_14::endTutorial));
}

void LevelMC_14::endTutorial() {
    if (ended_) return;
    stopTutorialTimer();
    if (auto p = popup()) p->showFrame("blank");
    wirePhotoScreen(true);
    wireHandle(true);
    wirePointerMoves(true);
    if (auto s = scene()) s->playFrom(kAfterTutorial);
    // The flag is set before the flush, and from then on tutorialMode is false, so level 1 opens
    // plainly when it is played again.
    kit::GameObj_CC7::tutorialPlayed = true;
    if (auto* r = root()) r->flushSharedObjectData();
}

// The first instruction's tap sets the layer and the scene going together, but play does not begin
// yet: startGame waits until the layer reaches its second instruction and that one is tapped.
void LevelMC_14::onBtnTapped() {
    if (ended_) return;
    if (auto h = holder()) {
        if (auto first = h->child("instruction1")) first->setVisible(false);
        if (auto tap = h->child("tapBtn")) tap->setVisible(false);
        if (auto layer = h->get<pg::Clip>("ani1_mc")) layer->play();
    }
    if (auto s = scene()) s->play();
}

void LevelMC_14::startInstructions() {
    if (auto p = popup()) p->showFrame("blank");
    if (auto glow = child("obj1_mc.center_glow")) glow->setVisible(false);
    if (auto h = holder()) {
        if (auto second = h->child("instruction2")) second->setVisible(false);
        // The layer is held along with the scene below, because letting either run before the tap
        // would put them out of step.
        if (auto layer = h->get<pg::Clip>("ani1_mc")) layer->stop();
        if (auto tap = h->child("tapBtn")) tap->listen(pg::events::tap, pg::Handler(this, &LevelMC_14::onBtnTapped));
    }
    if (auto s = scene()) s->stop();
}

}  // namespace cupidcam
