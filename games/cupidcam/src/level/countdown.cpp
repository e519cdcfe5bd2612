// The level's countdown from 90 seconds: shown, never ending anything.
#include "level/clock_text.hpp"
#include "level/level_mc.hpp"
#include "pg/display/text_box.hpp"
#include "pg/display/timer.hpp"

namespace cupidcam {

namespace {
void show(LevelMC_14& level) {
    if (auto text = level.get<pg::TextBox>("time_txt")) text->setText(clockText(level.levelTime));
}
}  // namespace

// Stopping first removes the tick listener of an earlier run, so a restart counts from the new
// time with a single listener.
void LevelMC_14::startTimer(int time) {
    stopTimer();
    levelTime = time;
    show(*this);
    if (!countdown_) countdown_ = pg::makeTimer(1000);
    countdown_->listen(pg::events::tick, pg::Handler(this, &LevelMC_14::decrementTime));
    countdown_->start();
}

void LevelMC_14::decrementTime() {
    levelTime -= 1;
    show(*this);
    // The text is refreshed before this test, so the clock shows 0:00 when it halts.
    if (levelTime <= 0) timeOver();
}

void LevelMC_14::timeOver() { stopTimer(); }

void LevelMC_14::stopTimer() {
    // There is no timer until the first startTimer, yet levelCompleted calls this for a level that
    // never began play.
    if (!countdown_) return;
    countdown_->stop();
    countdown_->unlisten(pg::events::tick, pg::Handler(this, &LevelMC_14::decrementTime));
}

}  // namespace cupidcam
