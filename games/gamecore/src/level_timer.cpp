/*
 * Wraps a timer with the flag held_, which is set only by a hold that really stopped it and
 * cleared by start, stop, release or the last tick.
 */
#include "gamecore/level_timer.hpp"

namespace gamecore {

LevelTimer::LevelTimer(double delayMs, int repeatCount) : timer_(pg::makeTimer(delayMs, repeatCount)) {
    timer_->listen(pg::events::ticksDone, pg::Handler::token(timer_.get(), "levelTimerEnd", [this](pg::Event&) { onEnd(); }));
}

LevelTimer::~LevelTimer() {
    timer_->stop();
    // The end listener captures this, and the timer is shared, so it could outlive the wrapper.
    timer_->unlistenAll();
}

void LevelTimer::start() {
    held_ = false;
    timer_->start();
}

void LevelTimer::stop() {
    held_ = false;
    timer_->stop();
}

bool LevelTimer::hold() {
    // A second hold returns here with held_ still set, so a single release restarts the timer.
    if (!timer_->running()) return false;
    timer_->stop();
    held_ = true;
    return true;
}

void LevelTimer::release() {
    if (!held_) return;
    held_ = false;
    timer_->start();
}

void LevelTimer::onEnd() { held_ = false; }

}  // namespace gamecore
