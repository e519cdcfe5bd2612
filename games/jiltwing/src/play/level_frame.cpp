// The level's per-frame step (geek sample and glow, strikes, lose tests) and the level's ends.
#include "flow/input.hpp"
#include "flow/main.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/runtime.hpp"
#include "play/glow.hpp"
#include "play/levels.hpp"

namespace jiltwing {

// Samples the geek's bar once for the whole step, takes the strikes couple by couple, then runs
// the lose tests, so a third strike ends the level on the frame it lands.
void main::onEnterFrame() {
    if (!running()) return;
    geek_bar_init = art_.geekBar->getHealth();
    if (geek_bar_init >= kGeekGlow) geekBarGlow(domain()->tweens(), art_.geekBar);

    const int n = levelNumber();
    for (std::size_t i = 0; i < pair_arr.size(); ++i) {
        Pairs& p = pair_arr[i];
        girl_flirt = false;
        const double now = double(pg::Runtime::get().millis());
        // catch_timer is shared by the couples, so two girls can't take lives within 2500 ms of
        // each other. A girl's strike also clears the watcher's flag through decrementLife, which
        // keeps the test below from taking a second life at once.
        if (p.girl_watch && p.boy_watch && lives < kMaxLives + 1 && now - catch_timer >= kStrikeGapMs) {
            catch_timer = now;
            art_.face->playFrom(2);
            strikeGlowThenTest(art_.couples[i].girl);
            if (n == 4 && i == 2) strikeGlowThenTest(art_.companion3);
            if (n == 4 && i == 3) strikeGlowThenTest(art_.companion4);
            decrementLife();
        }
        if (watching(*art_.watcher) && p.boy_watch && lives < kMaxLives + 1) {
            girl_flirt = false;
            art_.face->playFrom(2);
            if (art_.principal) strikeGlowThenTest(art_.principal);
            else if (n == 3) strikeGlowThenTest(art_.watcher);
            // The watcher's strike has no time gap; clearing the flag is what stops it from
            // costing a life on the next frame too.
            setWatching(*art_.watcher, false);
            decrementLife();
        }
    }
    if (geek_bar_init >= kGeekLimit) gameOver();
    if (lives > kMaxLives) gameOver();
    if (main_timer <= 0) gameOver();
}

void main::strikeGlowThenTest(const std::shared_ptr<pg::Node>& target) {
    strikeGlow(domain()->tweens(), target, [this, run = levelRun_] {
        if (run == levelRun_) gameOver();
    });
}

// Counts up, not down: lives starts at 1, so strikes take it to 2, 3 and then 4, which is above
// kMaxLives. life_lost then holds back the held boy's growth until the player lets him go.
void main::decrementLife() {
    if (levelNumber() == 1) art_.hand->playFrom("flirtdone");
    if (lives >= kMaxLives + 1) return;
    lives += 1;
    art_.lifeMeter->stepForward();
    for (auto& c : art_.couples) c.bar->stopHealth();
    life_lost = true;
    setWatching(*art_.watcher, false);
}

// Does nothing unless a limit has been reached, so callers may use it as a test. When several hold
// at once, lives name the cause before time, and time before the geek.
void main::gameOver() {
    if (!running()) return;
    if (lives > kMaxLives) _LoseCause = "Out of Life";
    else if (main_timer <= 0) _LoseCause = "Out of time";
    else if (geek_bar_init >= kGeekLimit) _LoseCause = "Geek Checked Out";
    else return;
    removeListen();
    art_.blank->playFrom(2);
}

void main::gameWin() {
    // A level that has ended takes no second win (level 4's companions end their moves too).
    if (!running()) return;
    // Runs after each couple's exit; in level 2, bars at 200 and 1 have the mean 100.5, shown as
    // frame 102, so the level goes on.
    if (art_.girlMeter->frame() < kLevelWon) return;
    removeListen();
    showFrame(levelNumber() == kLevelCount ? "gameComplete" : "levelWin");
}

void main::removeListen() {
    // Tweens go first, so that no strike glow or exit move still running calls gameOver or gameWin
    // on an ended level.
    domain()->tweens().killAll();
    false_alarm = true;
    if (myTimer) myTimer->unlisten(pg::events::tick, pg::Handler(this, &main::timerHandler));
    unlisten(pg::events::frame, pg::Handler(this, &main::onEnterFrame));
    if (art_.geek) {
        unlistenHold(*art_.geek, pg::Handler(this, &main::ongeek1MouseDown), pg::Handler(this, &main::ongeek1MouseUp));
        art_.geek->unlisten(pg::events::frame, pg::Handler(this, &main::ongeekEnter));
    }
    if (art_.locker) art_.locker->unlisten(pg::events::tap, pg::Handler(this, &main::onlockerClick));
    for (auto& c : art_.couples) {
        unlistenHold(*c.boy, pg::Handler(this, &main::onboyMouseDOWN), pg::Handler(this, &main::onboyMouseUP));
        c.boy->unlisten(pg::events::frame, pg::Handler(this, &main::onboyDownEnter));
        c.boyEffect->setVisible(false);
        c.boy->showFrame(1);
        c.girl->showFrame("look_away");
    }
    if (art_.girlMeter) art_.girlMeter->stopHealth();
}

}  // namespace jiltwing
