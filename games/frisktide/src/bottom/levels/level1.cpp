/*
 * Plays the beach level: the player holds the flirt boy while three distractions in turn keep the
 * boyfriend busy. A distraction takes two taps, then a frame watch on beachBoy_ waits for its end
 * label and arms the next. boyCounter holds the number of the one last started, 1 to 3, and goes
 * back to 0 when continueGame() begins a new round. A catch goes through caught(), waits in
 * startNewEnterFrame() until the angry sequence is over, and then either loses the level or lets
 * recover() rejoin the round by boyCounter.
 */
#include "bottom/levels/level1.hpp"

#include "kit/sound_manager.hpp"
#include "top/arming.hpp"
#include "top/scene.hpp"

namespace frisktide {

namespace {
constexpr const char* kStars[] = {"star1", "star2", "star3", "star4", "star5", "star6", "star7"};
}

Level1::Level1() : PlayLevel(kClassName) {
    setName("Level1");
    onFrame(1, [this] { scene::setVisible(*this, "hintvisible", false); });
    girl_ = part("girlBeach_mc");
    flirtBoy_ = part("flirtBoy_mc");
    beachBoy_ = part("beachBoy_mc");
    ballBoy_ = part("ballBoy_mc");
    lotion_ = part("loation_mc");
    coldDrink_ = part("coldDrink_mc");
    // A part missing from the art becomes an empty clip, so the rest of the class can use these
    // pointers without null checks.
    for (auto* c : {&girl_, &flirtBoy_, &beachBoy_, &ballBoy_, &lotion_, &coldDrink_})
        if (!*c) *c = std::make_shared<pg::Clip>();
    initValues();
    initMain();
}

void Level1::initMain() {
    MainLevel::initMain();
    // The character clips write canKiss through Main_mc, so it has to point at this level before
    // they run.
    Main_mc = this;
    addMeter();
    TIME = 120;
    isTimerStart = false;
    showTime("120");
    kit::SoundManager::callBack().removeAllSounds();
    FillingSpeed = false;
    canKiss = true;
    scene::setVisible(*this, "lose_pop_mc", false);
    scene::setVisible(*this, "timerlose_pop_mc", false);
    addPointerClip();
    girl_->playFrom(1);
    scene::showFrame(*this, "gap_mc", 1);
    // This also takes the handlers off the buttons, so listenToButtons() has to come after it, at
    // the end.
    removeAllListener();
    beachBoy_->showFrame(1);
    scene::setVisible(*this, "info_mc", true);
    scene::setVisible(*this, "massage_mc", true);
    boyCounter = 0;
    barCount = 0;
    setUpHintPanel();
    setPanel("loation");
    listenToButtons();
}

pg::Node* Level1::boy() const { return flirtBoy_->child("boy").get(); }

void Level1::heroAndBoy(int frame) {
    girl_->playFrom(frame);
    flirtBoy_->playFrom(frame);
}

// Until this call the boyfriend stands on frame 1 and the clock is still. firstClick also tells
// pauseOrResume() that there is a running clock to stop and start.
void Level1::startPlay() {
    addMouseDown();
    firstClick = true;
    countdown->start();
    isTimerStart = true;
    beachBoy_->play();
    arm(lotion_.get(), pg::Handler(this, &Level1::onLoationClick));
}

// ---- hold and meter

void Level1::addMouseDown() {
    auto* b = boy();
    if (!b) return;
    markButton(b, true);
    b->listen(pg::events::press, pg::Handler(this, &Level1::onGirlDownClick));
    b->listen(pg::events::pointerLeave, pg::Handler(this, &Level1::removeDownListener));
    // A press taken away by a cover or the app's deactivation leaves the boy too, and a release
    // off the level still ends the hold.
    b->listen(pg::events::pressCancel, pg::Handler(this, &Level1::removeDownListener));
    b->listen(pg::events::releaseOutside, pg::Handler(this, &Level1::onStageUpClick));
}

void Level1::removeMouseDown() {
    if (auto* b = boy()) {
        markButton(b, false);
        b->unlisten(pg::events::press, pg::Handler(this, &Level1::onGirlDownClick));
        b->unlisten(pg::events::pointerLeave, pg::Handler(this, &Level1::removeDownListener));
        b->unlisten(pg::events::pressCancel, pg::Handler(this, &Level1::removeDownListener));
        b->unlisten(pg::events::releaseOutside, pg::Handler(this, &Level1::onStageUpClick));
    }
    // This runs even when there is no boy to unlisten, so a hold can't outlast its handlers.
    stopHold();
}

void Level1::onGirlDownClick() {
    startHold();
    girl_->playFrom("flirt");
    flirtBoy_->playFrom("flirt");
}

void Level1::onStageUpClick() {
    stopHold();
    heroAndBoy(1);
}

// Despite the name, no handler is removed: the hold ends, both figures go back to idle, and the
// next press can start again.
void Level1::removeDownListener() {
    onStageUpClick();
    slow = 0;
    scene::setVisible(*this, "info_mc", false);
}

void Level1::win() {
    stopHold();
    girl_->showFrame(1);
    flirtBoy_->showFrame(1);
    removeMouseDown();
    // removeMouseDown() leaves the release handler that continueGame() adds, so it is taken off
    // here.
    if (auto* b = boy()) b->unlisten(pg::events::release, pg::Handler(this, &Level1::removeDownListener));
    // Cleared so that a later resume doesn't start the clock again.
    firstClick = false;
    countdown->stop();
    youWin();
}

void Level1::youWin() { emit("LevelWon", true); }

// ---- catches

void Level1::caught() {
    removeMouseDown();
    girl_->showFrame("angry");
    flirtBoy_->showFrame("angry");
    beachBoy_->playFrom("angry");
    ++forlevelose;
    FillingSpeed = false;
    // Closes the watching window that the catch fell into.
    canKiss = true;
    scene::playFrom(*this, "busted", 2);
    if (countCatch()) {
        countdown->stop();
        scene::setVisible(*this, "lose_pop_mc", true);
        _loseCause = 2;
        removeAllListener();
        emit("pausebutton", true);
    }
    // This has to follow the removeAllListener() above, which would switch the watch off again.
    // The losing catch needs it too, since onLoose() is reached from startNewEnterFrame().
    watchAnger(true);
}

// Called on each frame of his anger, and does nothing but hold FillingSpeed down until he reaches
// stopAngry. The watch is then switched off first, so the outcome is handled once: a first or
// second catch recovers, a third loses.
void Level1::startNewEnterFrame() {
    FillingSpeed = false;
    if (beachBoy_->label() != "stopAngry") return;
    watchAnger(false);
    if (forlevelose >= 3) {
        removeAllListener();
        pauseGame();
        onLoose();
        return;
    }
    recover();
}

// A catch during a distraction, or after its first tap, counts that distraction as done.
void Level1::recover() {
    // Caught with boyCounter at 1, the lotion is over and the ball is armed next; at 2 it is the
    // drink's turn, and at 3 a new round begins.
    switch (boyCounter) {
    // No distraction is armed here: a catch that doesn't lose leaves those handlers on, so the
    // lotion, or the boyfriend after it, still waits for its tap.
    case 0:
        canKiss = true;
        heroAndBoy(1);
        // After the first catch he picks up his loop at frame 2, after a later one at frame 1.
        beachBoy_->playFrom(forlevelose == 1 ? 2 : 1);
        addMouseDown();
        break;
    case 1:
        addMouseDown();
        beachBoy_->playFrom(1);
        scene::setVisible(*this, "massage_mc", true);
        setPanel("vollyball");
        heroAndBoy(1);
        arm(ballBoy_->child("boy").get(), pg::Handler(this, &Level1::onVollyBallClick));
        break;
    case 2:
        addMouseDown();
        beachBoy_->playFrom(1);
        setPanel("colddrink");
        heroAndBoy(1);
        ballBoy_->playFrom(1);
        armBoyfriend(&Level1::onBoyThirdClick);
        break;
    default:
        addMouseDown();
        beachBoy_->playFrom(1);
        continueGame();
        break;
    }
}

// ---- the distraction cycle

void Level1::armBoyfriend(void (Level1::*step)()) { arm(beachBoy_.get(), pg::Handler(this, step)); }

void Level1::watchBoyfriend(bool on) {
    pg::Handler h(this, &Level1::startEnterFrame);
    if (on)
        beachBoy_->listen(pg::events::frame, h);
    else
        beachBoy_->unlisten(pg::events::frame, h);
}

void Level1::watchAnger(bool on) {
    // Mirrors the listener, so the tap handlers can tell that he is still angry.
    angerWatch_ = on;
    pg::Handler h(this, &Level1::startNewEnterFrame);
    if (on)
        beachBoy_->listen(pg::events::frame, h);
    else
        beachBoy_->unlisten(pg::events::frame, h);
}

// A distraction tapped while he is still angry would send him off his angry sequence, so that
// its end never came; those taps wait until he has calmed down.
void Level1::onLoationClick() {
    if (angerWatch_) return;
    disarm(lotion_.get(), pg::Handler(this, &Level1::onLoationClick));
    scene::setVisible(*this, "info_mc", false);
    // boyCounter stays as it was until he is tapped as well, so a catch between the two taps of
    // the lotion is handled as case 0 in recover().
    armBoyfriend(&Level1::onBoyFristClick);
}

void Level1::onBoyFristClick() {
    if (angerWatch_) return;
    disarm(beachBoy_.get(), pg::Handler(this, &Level1::onBoyFristClick));
    // Set before the frame watch starts, since startEnterFrame() accepts massageEnd only while
    // boyCounter is 1.
    boyCounter = 1;
    beachBoy_->playFrom("massageStart");
    addMouseDown();
    canKiss = true;
    scene::setVisible(*this, "massage_mc", false);
    setPanel("loationHint");
    FillingSpeed = true;
    watchBoyfriend(true);
}

void Level1::onVollyBallClick() {
    if (angerWatch_) return;
    disarm(ballBoy_->child("boy").get(), pg::Handler(this, &Level1::onVollyBallClick));
    armBoyfriend(&Level1::onBoySecondClick);
}

void Level1::onBoySecondClick() {
    if (angerWatch_) return;
    disarm(beachBoy_.get(), pg::Handler(this, &Level1::onBoySecondClick));
    boyCounter = 2;
    beachBoy_->playFrom("ballHitStart");
    addMouseDown();
    canKiss = true;
    // The ball boy holds still while the boyfriend plays; the end of the game sends him back to
    // frame 1.
    ballBoy_->showFrame("static");
    setPanel("vollyballHint");
    FillingSpeed = true;
    watchBoyfriend(true);
}

// Here the order is turned round: the boyfriend is tapped first, and the drink then starts the
// distraction.
void Level1::onBoyThirdClick() {
    if (angerWatch_) return;
    disarm(beachBoy_.get(), pg::Handler(this, &Level1::onBoyThirdClick));
    arm(coldDrink_.get(), pg::Handler(this, &Level1::onColdDrinkClick));
}

void Level1::onColdDrinkClick() {
    if (angerWatch_) return;
    disarm(coldDrink_.get(), pg::Handler(this, &Level1::onColdDrinkClick));
    boyCounter = 3;
    beachBoy_->playFrom("coldDrinkStart");
    addMouseDown();
    canKiss = true;
    setPanel("colddrinkHint");
    FillingSpeed = true;
    watchBoyfriend(true);
}

// Label and counter must both match, so an end label can't advance the wrong distraction. Each
// branch drops the watch before anything else, so an ending is handled once.
void Level1::startEnterFrame() {
    const std::string at = beachBoy_->label();
    if (at == "massageEnd" && boyCounter == 1) {
        watchBoyfriend(false);
        beachBoy_->playFrom("towardGirl");
        scene::setVisible(*this, "massage_mc", true);
        setPanel("vollyball");
        FillingSpeed = false;
        arm(ballBoy_->child("boy").get(), pg::Handler(this, &Level1::onVollyBallClick));
    } else if (at == "ballHitEnd" && boyCounter == 2) {
        watchBoyfriend(false);
        beachBoy_->playFrom("towardGirl");
        canKiss = false;
        setPanel("colddrink");
        FillingSpeed = false;
        ballBoy_->playFrom(1);
        armBoyfriend(&Level1::onBoyThirdClick);
    } else if (at == "coldDrinkEnd" && boyCounter == 3) {
        watchBoyfriend(false);
        beachBoy_->playFrom("towardGirl");
        FillingSpeed = false;
        continueGame();
    }
}

void Level1::continueGame() {
    boyCounter = 0;
    canKiss = true;
    scene::setVisible(*this, "massage_mc", true);
    setPanel("loation");
    heroAndBoy(1);
    // Reached from recover(), this replaces the frame 1 that he has just been sent to.
    beachBoy_->playFrom("towardGirl");
    arm(lotion_.get(), pg::Handler(this, &Level1::onLoationClick));
    listenToHelpButtons();
    if (auto* b = boy()) {
        markButton(b, true);
        b->listen(pg::events::press, pg::Handler(this, &Level1::onGirlDownClick));
        // From now on a release on the boy counts as leaving him.
        b->listen(pg::events::release, pg::Handler(this, &Level1::removeDownListener));
    }
}

// Takes off each distraction tap, whichever is waiting, and both frame watches. The hold on the
// flirt boy is not touched; removeMouseDown() does that.
void Level1::removeAllListener() {
    stopListeningToButtons();
    disarm(lotion_.get(), pg::Handler(this, &Level1::onLoationClick));
    disarm(beachBoy_.get(), pg::Handler(this, &Level1::onBoyFristClick));
    disarm(beachBoy_.get(), pg::Handler(this, &Level1::onBoySecondClick));
    disarm(beachBoy_.get(), pg::Handler(this, &Level1::onBoyThirdClick));
    disarm(ballBoy_->child("boy").get(), pg::Handler(this, &Level1::onVollyBallClick));
    disarm(coldDrink_.get(), pg::Handler(this, &Level1::onColdDrinkClick));
    watchBoyfriend(false);
    watchAnger(false);
}

// ---- pause

void Level1::pauseGame() { pauseOrResume(true); }

void Level1::resumeGame() { pauseOrResume(false); }

// Pause and resume walk the same paths, so what one stops the other plays. Nested clips are named
// one by one because they run timelines of their own, and his label picks the extra parts that
// belong to his current sequence.
void Level1::pauseOrResume(bool pause) {
    auto act = [this, pause](std::string_view path) {
        if (pause)
            scene::stop(*this, path);
        else
            scene::play(*this, path);
    };
    const std::string at = beachBoy_->label();
    if (at == "angry") {
        act("beachBoy_mc.massage.angryman");
        for (auto s : kStars) {
            // For star1 this gives beachBoy_mc.massage.angryman.head.star.star1, and then the
            // inerstar inside it.
            std::string star = std::string("beachBoy_mc.massage.angryman.head.star.") + s;
            act(star);
            act(star + ".inerstar");
        }
    }
    if (firstClick) {
        if (pause)
            countdown->stop();
        else
            countdown->start();
    }
    if (at == "ballHitStart") {
        act("beachBoy_mc.massage.head11");
        act("beachBoy_mc.massage.head11.eyes");
    }
    if (at == "massageStart") {
        for (auto p : {"beachBoy_mc.massage.head11.eyes", "beachBoy_mc.massage.head.eyes", "beachBoy_mc.massage.hand",
                       "beachBoy_mc.massage.hand1"})
            act(p);
    }
    for (auto p : {"ballBoy_mc", "massage_mc", "flirtBoy_mc", "flirtBoy_mc.head.eyes", "girlBeach_mc",
                   "girlBeach_mc.head.eyes", "beachBoy_mc", "beachBoy_mc.massage", "beachBoy_mc.head.eyes",
                   "beachBoy_mc.exclamation", "colddrinkman", "coldDrink_mc.umbrella", "info_mc.arrow"})
        act(p);
}

}  // namespace frisktide
