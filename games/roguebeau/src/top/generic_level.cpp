/*
 * Runs a level from two timers and a frame handler. enterFrame looks for a catch, for the end of
 * his shock and for a full meter; the countdown ends the level on time, and the play timer counts
 * out the delay after the last heart. A catch that leaves hearts swaps the girl's flirt handler,
 * so her signal drains the meter until the shock ends. Every ending passes through removeListen,
 * which releases both characters, and reports to GameCore by an event.
 */
#include "top/generic_level.hpp"

#include "main/game_core.hpp"
#include "pg/base/log.hpp"
#include "pg/display/art.hpp"
#include "pg/display/text_box.hpp"
#include "top/beefy_char.hpp"
#include "top/char_event.hpp"
#include "top/countdown_text.hpp"
#include "top/flirt_bar.hpp"
#include "top/girl_char.hpp"

namespace roguebeau {

GenericLevel::GenericLevel(std::string_view symbol, int number) : pg::Clip(symbol), level(number) {
    setName(std::string(symbol));
    listen(pg::events::joinedStage, pg::Handler(this, &GenericLevel::startGame));
    listen(pg::events::leftStage, pg::Handler(this, &GenericLevel::onLeftStage));
}

void GenericLevel::startGame() {
    if (started_) return;
    started_ = true;
    // Without its art the level stops here, before any timer exists, which is why onLeftStage
    // tests its pointers.
    if (!findArt()) return;
    // The order matters: initMain makes the girl that resetItems listens to, and initValues sets
    // the seconds before addhud starts the countdown.
    initMain();
    initValues();
    resetItems();
}

bool GenericLevel::findArt() {
    pair_ = get<pg::Clip>("pair_mc");
    beefy_ = get<pg::Clip>("beefy_mc");
    meter_ = get<FlirtBar>("panel_mc.flirtl_meter_mc.girl_flirt_bar");
    for (auto [what, found] : {std::pair{"pair_mc", bool(pair_)}, {"beefy_mc", bool(beefy_)},
                               {"panel_mc.flirtl_meter_mc.girl_flirt_bar", bool(meter_)}})
        if (!found) pg::log::warn(name() + " cannot start: its art has no " + what);
    return pair_ && beefy_ && meter_;
}

// ---- start

void GenericLevel::initMain() {
    playTimer_ = std::make_shared<gamecore::LevelTimer>(kTickMs, 0);
    // The static is where GameCore finds the timer when it freezes play.
    timer1 = playTimer_;
    playTimer_->timer().listen(pg::events::tick, pg::Handler(this, &GenericLevel::timerHandler));
    playTimer_->start();
    listen(pg::events::frame, pg::Handler(this, &GenericLevel::enterFrame));
    setShown("lose_pop_mc", false);
    setShown("timerlose_pop_mc", false);
    meter_->initHealth();
    girl = std::make_shared<GirlChar>(pair_);
    boyfriend = std::make_shared<BeefyChar>(beefy_);
}

void GenericLevel::initValues() {
    lostBy.clear();
    int n = GameCore::currentLevelSent;
    // The table is indexed from 0, so level 1 takes entry 0; a number outside it falls back to the
    // level's own.
    if (n < 1 || n > int(levelTime.size())) {
        pg::log::warn("no countdown for level " + std::to_string(n) + "; " + name() + " takes its own");
        n = level;
    }
    currentLevelTime = levelTime[std::size_t(n - 1)];
    addhud();
    losecount = 0;
    forlevelose = 1;
    stopkissing = false;
    isShocked = false;
}

void GenericLevel::resetItems() { girl->listen(CharEvent::GIRL_FLIRT, pg::Handler(this, &GenericLevel::ongirlFlirt)); }

// ---- HUD and countdown

void GenericLevel::addhud() {
    hUD = std::dynamic_pointer_cast<pg::Clip>(pg::makeSymbol("heartSymbol"));
    if (!hUD) {
        pg::log::warn("the art has no heartSymbol: the level plays without hearts and time");
        // An empty clip keeps hUD from being null; later lookups of the text and the hearts find
        // nothing and do nothing.
        hUD = std::make_shared<pg::Clip>();
    }
    hUD->setName("heartSymbol");
    hUD->setPosition(kHudX, kHudY);
    addChild(hUD);
    startTimer(currentLevelTime);
    for (int k = 1; k <= kHearts; ++k) setHeart(k, 1);
}

void GenericLevel::startTimer(int seconds) {
    if (auto text = hUD->get<pg::TextBox>("txt_timer")) text->setText(countdownText(seconds));
    // Its own last tick ends it for good: a later start does nothing.
    countdown_ = std::make_shared<gamecore::LevelTimer>(kTickMs, seconds);
    levelTimeObj = countdown_;
    countdown_->timer().listen(pg::events::tick, pg::Handler(this, &GenericLevel::decrementTime));
    countdown_->start();
}

void GenericLevel::decrementTime() {
    --currentLevelTime;
    if (auto text = hUD->get<pg::TextBox>("txt_timer")) text->setText(countdownText(currentLevelTime));
    // The tick that takes the count from 1 to 0 loses the level; lostBy is set first because
    // youLose branches on it.
    if (currentLevelTime > 0) return;
    lostBy = "time";
    isShocked = false;
    youLose();
}

// ---- play

void GenericLevel::timerHandler() {
    // Losing makes GameCore drop this level while the handler is still running, so it keeps a
    // reference to itself.
    auto hold = selfPtr();
    // Tested before the count goes up, so the level is lost on the tick after losecount reaches
    // kLoseTicks, not on that tick itself.
    if (losecount > kLoseTicks - 1) {
        isShocked = false;
        youLose();
    }
    if (isShocked) {
        ++losecount;
        setShown("lose_pop_mc", true);
        emit("pausebutton", true);
    }
}

void GenericLevel::enterFrame() {
    // While the play timer stands still, no catch or win is looked for.
    if (!playTimer_ || !playTimer_->running() || !girl || !boyfriend) return;
    auto hold = selfPtr();
    if (girl->isKissing && boyfriend->isLooking) {
        // From the third catch on she is out and the lose count runs: nothing more to catch.
        if (!stopkissing) catchFrame();
    } else if (beefy_->label() == "shockover") {
        shockEnd();
    }
    if (meter_->getHealth() < FlirtBar::kFull) return;
    beefy_->showFrame(1);
    // This resets girl and boyfriend, so nothing after it in this method may use them.
    removeListen();
    doLevelWin();
    onLevelWon();
}

// Runs on every frame of a catch: each one restarts his shock and starts a release timer, but
// only the shock's end moves on to the next heart.
void GenericLevel::catchFrame() {
    newTimer = pg::makeTimer(kReleaseMs, 1);
    newTimer->listen(pg::events::tick, pg::Handler(this, &GenericLevel::kissingStop));
    newTimer->start();
    // "shocked" is not a watch label, so isLooking stays true, and the catch repeats each frame
    // until she stops kissing.
    beefy_->playFrom("shocked");
    girl->unlisten(CharEvent::GIRL_FLIRT, pg::Handler(this, &GenericLevel::ongirlFlirt));
    // No time runs off during the shock; shockEnd starts the countdown again.
    countdown_->stop();
    // forlevelose is the number of the heart in play: the first catch marks heart 1.
    setHeart(forlevelose, 2);
    if (forlevelose < kHearts) {
        girl->listen(CharEvent::GIRL_FLIRT, pg::Handler(this, &GenericLevel::ongirlFlirtstop));
        return;
    }
    endlevel();
    // From here timerHandler counts toward the loss.
    isShocked = true;
}

void GenericLevel::shockEnd() {
    ++forlevelose;
    countdown_->start();
    girl->unlisten(CharEvent::GIRL_FLIRT, pg::Handler(this, &GenericLevel::ongirlFlirtstop));
    girl->listen(CharEvent::GIRL_FLIRT, pg::Handler(this, &GenericLevel::ongirlFlirt));
    girl->OngirlDown();
    // Caught in "no_distraction3", he goes on from "distraction3", a busy phase that clears
    // isLooking. Leaving "shockover" also keeps this method from running again on the next frame.
    beefy_->playFrom(boyfriend->_currentLabel);
}

void GenericLevel::ongirlFlirt() { meter_->addHealth(kFlirtGain); }
void GenericLevel::ongirlFlirtstop() { meter_->subtractHealth(kShockDrain); }

void GenericLevel::kissingStop() {
    // A release timer may fire after the last catch or after removeListen has reset the girl.
    if (stopkissing || !girl) return;
    girl->OngirlUp();
}

void GenericLevel::endlevel() {
    girl->unlisten(CharEvent::GIRL_FLIRT, pg::Handler(this, &GenericLevel::ongirlFlirt));
    stopkissing = true;
    girl->girlRemove();
    beefy_->showFrame("shocked");
    countdown_->stop();
}

// ---- the end

void GenericLevel::youLose() {
    if (lostBy != "time") {
        // GameCore drops the level during this call; the reference held in timerHandler keeps it
        // alive for removeListen.
        doLevelLose();
        removeListen();
        return;
    }
    // The level goes on for two more seconds (a full meter then wins unheard), then is lost.
    emit("pausebutton", true);
    beefy_->stop();
    setShown("timerlose_pop_mc", true);
    timeUp_ = pg::makeTimer(kTimeUpMs, 1);
    timeUp_->listen(pg::events::tick, pg::Handler(this, &GenericLevel::onTimeUp));
    timeUp_->start();
}

void GenericLevel::onTimeUp() {
    auto hold = selfPtr();
    removeListen();
    doLevelLose();
}

// The meter, the HUD and the clips stay as they are; the play timer stops with the level's work.
void GenericLevel::removeListen() {
    // Runs at the level's end and again when it leaves the stage; the second time the characters
    // are already null and are skipped.
    if (girl) {
        girl->release();
        girl->unlistenAll();
        girl.reset();
    }
    if (boyfriend) {
        boyfriend->beefyRemove();
        boyfriend.reset();
    }
    unlisten(pg::events::frame, pg::Handler(this, &GenericLevel::enterFrame));
    if (playTimer_) {
        playTimer_->timer().unlisten(pg::events::tick, pg::Handler(this, &GenericLevel::timerHandler));
        playTimer_->stop();
    }
}

void GenericLevel::doLevelWin() {
    // The won level stays under the win screen, where a running countdown would still reach 0 and
    // call youLose.
    countdown_->stop();
    emit("LevelWon", true);
}

void GenericLevel::doLevelLose() { emit("LevelLoose", true); }

void GenericLevel::onLeftStage() {
    removeListen();
    // removeListen leaves the countdown and the time-up timer alone, so they are stopped here;
    // either may be null if the level never got that far.
    if (countdown_) countdown_->stop();
    if (timeUp_) timeUp_->stop();
}

// ---- art

void GenericLevel::setHeart(int heart, int frame) {
    // Hearts are found by name, "heart_meter_1" upward; one that the art lacks is passed over.
    if (auto h = hUD->get<pg::Clip>("heart_meter_" + std::to_string(heart))) h->showFrame(frame);
}

void GenericLevel::setShown(std::string_view child, bool shown) {
    if (auto n = this->child(child)) n->setVisible(shown);
}

}  // namespace roguebeau
