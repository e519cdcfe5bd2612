/*
 * Sets the level up on its frame 1, picks one of three openings, and switches the player's
 * listeners on and off until the level ends. The plain opening goes straight to startGame, while
 * the tutorial and the level 3 instructions first wait for taps. The wire methods take on or off,
 * so that levelCompleted can undo what startGame set up. ended_ is the latch they share: once
 * levelCompleted has set it, a late start or a second ending returns at once. Children are looked
 * up by name at each use, and a missing one just skips its step.
 */
#include "level/level_mc.hpp"

#include "kit/game_obj.hpp"
#include "level/camera_rules.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/timer.hpp"
#include "root/document_class.hpp"

namespace cupidcam {

LevelMC_14::LevelMC_14() : pg::Clip(kSymbol) {
    onFrame(1, [this] { setUp(); });
}

LevelMC_14::~LevelMC_14() {
    // Running timers keep themselves alive: they must not outlast the level.
    if (countdown_) countdown_->stop();
    // This timer is null until setUp has run on frame 1.
    if (tutorialTimer) tutorialTimer->stop();
}

// ---- children

std::shared_ptr<pg::Clip> LevelMC_14::camera() const { return get<pg::Clip>("obj1_mc"); }
std::shared_ptr<pg::Clip> LevelMC_14::handle() const { return get<pg::Clip>("obj1_mc.hold_btn"); }
std::shared_ptr<pg::Node> LevelMC_14::photoScreen() const { return child("obj1_mc.photoScreen"); }
std::shared_ptr<pg::Clip> LevelMC_14::holder() const { return get<pg::Clip>("bg_mc"); }
std::shared_ptr<pg::Clip> LevelMC_14::scene() const { return get<pg::Clip>("bg_mc.ani_mc"); }
std::shared_ptr<pg::Clip> LevelMC_14::popup() const { return get<pg::Clip>("start_popup"); }
DocumentClass_CC7* LevelMC_14::root() { return DocumentClass_CC7::rootOf(*this); }

bool LevelMC_14::tutorialMode() const { return !kit::GameObj_CC7::tutorialPlayed; }

// ---- set-up and start

void LevelMC_14::setUp() {
    stop();
    correctSnap = snapNo = curSnapScore = 0;
    auto* r = root();
    // The number is copied once, so the level keeps its own even if the root's changes later.
    // Without a root above it, it plays as level 1.
    currentLevel = r ? r->level : 1;
    if (auto cam = camera()) cam->setVisible(true);
    if (auto hit = child("hit_mc")) hit->setHandCursor(false);
    if (auto h = holder()) h->showFrame(currentLevel);

    tutorialTimer = pg::makeTimer(1000, 3);
    if (auto flash = child("snapComp_mc")) flash->setAlpha(0);
    cameraWidth = rules::kFrameWidth;
    cameraHeight = rules::kFrameHeight;
    // The position of the template's picture is kept for the strip, which places each new
    // thumbnail's picture there.
    if (auto picture = child("tumbMainHolder.tumbnailHolder.tumbnail_mc")) {
        snapedXPos = picture->x();
        snapedYPos = picture->y();
    }
    // Levels 1 to 3 show the frame of their own number, and anything higher shows frame 4.
    if (auto progress = get<pg::Clip>("photo_progress")) progress->showFrame(currentLevel <= 3 ? currentLevel : 4);
    if (auto glow = child("obj1_mc.center_glow")) glow->setVisible(!(currentLevel == 3 && DocumentClass_CC7::tutorialPlayed2));

    // Despite their names, tutorialPlayed1 and tutorialPlayed2 mean "still due" while set. A first
    // visit to level 1 gets the tutorial; once tutorialPlayed is set, the same level falls through
    // to the plain start.
    if (currentLevel == 1 && DocumentClass_CC7::tutorialPlayed1 && tutorialMode())
        startTutorial();
    else if (currentLevel == 3 && DocumentClass_CC7::tutorialPlayed2)
        startInstructions();
    else
        startPlain();
}

void LevelMC_14::startPlain() {
    if (auto p = popup()) p->showFrame("blank");
    if (auto hb = handle()) hb->showFrame(kHandleRest);
    if (auto h = holder()) {
        auto first = h->child("instruction1"), second = h->child("instruction2"), tap = h->child("tapBtn");
        // The three are hidden together or left alone, as the holder's current frame may not have
        // them.
        if (first && second && tap) {
            first->setVisible(false);
            second->setVisible(false);
            tap->setVisible(false);
        }
    }
    // A plain start also counts the tutorial as done: after playing level 2 first, level 1 no
    // longer opens with it.
    kit::GameObj_CC7::tutorialPlayed = true;
    startGame();
}

void LevelMC_14::startGame() {
    if (ended_) return;
    if (auto hb = handle()) hb->stop();
    if (auto p = popup()) p->showFrame("blank");
    wirePhotoScreen(true);
    wireHandle(true);
    wirePointerMoves(true);
    startTimer(kCountdownSeconds);
    if (auto s = scene()) s->play();
    if (currentLevel != 3)
        if (auto hb = handle()) hb->showFrame(kHandleRest);
}

// ---- listeners

void LevelMC_14::wirePhotoScreen(bool on) {
    auto screen = photoScreen();
    if (!screen) return;
    pg::Handler h(this, &LevelMC_14::mouseDownListener);
    if (on)
        screen->listen(pg::events::press, h);
    else
        screen->unlisten(pg::events::press, h);
}

// On and off build the same object and method pairs, so unlisten names exactly what listen added.
// A change to one branch needs the same change in the other.
void LevelMC_14::wireHandle(bool on) {
    auto hb = handle();
    if (!hb) return;
    pg::Handler press(this, &LevelMC_14::moveCam), release(this, &LevelMC_14::stopMoveCam);
    // A release away from the handle, or a press taken away, lets go of the camera too.
    for (auto type : {pg::events::release, pg::events::releaseOutside, pg::events::pressCancel}) {
        if (on)
            hb->listen(type, release);
        else
            hb->unlisten(type, release);
    }
    if (on)
        hb->listen(pg::events::press, press);
    else
        hb->unlisten(pg::events::press, press);
    hb->setHandCursor(on);
}

// Moves are heard on the stage rather than the handle, so a drag goes on when the pointer slips
// off the handle. The stage is not part of this clip, so the listener has to be taken off when the
// level ends.
void LevelMC_14::wirePointerMoves(bool on) {
    auto& stage = pg::Runtime::get().stage();
    pg::Handler h(this, &LevelMC_14::mouseMoveListener);
    if (on)
        stage.listen(pg::events::pointerMove, h);
    else
        stage.unlisten(pg::events::pointerMove, h);
}

// ---- the end

void LevelMC_14::allLevelPosCompleted() {
    // The strip calls this once its fourth thumbnail is placed. The player loses the controls, but
    // the scene and the countdown run on while the delay clip plays up to levelCompleted.
    if (ended_) return;
    wirePhotoScreen(false);
    wireHandle(false);
    wirePointerMoves(false);
    if (auto delay = get<pg::Clip>("levelTime_mc")) delay->playFrom(1);
}

void LevelMC_14::levelCompleted() {
    // The scene's last frame and the delay after the fourth photo can both lead here; the first to
    // arrive decides the result and the other is ignored.
    if (ended_) return;
    ended_ = true;
    // The root's move below takes this clip off the stage.
    auto hold = selfPtr();
    if (auto h = holder())
        if (auto layer = h->get<pg::Clip>("ani1_mc")) layer->showFrame(1);
    if (auto s = scene()) s->showFrame(1);
    stopTimer();
    wirePhotoScreen(false);
    wireHandle(false);
    wirePointerMoves(false);
    dragging_ = false;
    // Nothing still pending may act on the level once it has ended.
    stopTutorialTimer();
    pending_.clear();
    if (auto delay = get<pg::Clip>("levelTime_mc")) delay->stop();
    // The result has to be worked out before the counts are cleared below.
    bool won = rules::levelWon(currentLevel, correctSnap, snapNo);
    if (auto* r = root()) r->showFrame(won ? "game_completed" : "game_over");
    // Members are still written after the root's move, so hold must live until the function ends.
    correctSnap = snapNo = 0;
}

}  // namespace cupidcam
