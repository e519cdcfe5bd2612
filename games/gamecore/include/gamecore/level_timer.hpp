#pragma once
// A level's timer that the flow may hold while the host pauses the game or the app is in the
// background. A hold stops a running timer and remembers that the flow stopped it; a release
// restarts only a held timer. The hold belongs to this timer: any stop or start by the level
// itself, and the timer's own last tick, forget it, so a release never restarts a countdown that
// the level stopped or that ended.
#include <memory>

#include "pg/display/timer.hpp"

namespace gamecore {

class LevelTimer {
public:
    LevelTimer(double delayMs, int repeatCount);
    // A dropped level timer stops and sends nothing more.
    ~LevelTimer();
    LevelTimer(const LevelTimer&) = delete;
    LevelTimer& operator=(const LevelTimer&) = delete;

    // The ticks and the end are sent by this timer.
    pg::Timer& timer() { return *timer_; }
    bool running() const { return timer_->running(); }
    int count() const { return timer_->count(); }

    // The level's own start and stop.
    void start();
    void stop();

    // The flow's pause: stops the timer when it runs; whether it did.
    bool hold();
    // Restarts the timer when the flow's pause stopped it and nothing has stopped or started it
    // since.
    void release();
    bool held() const { return held_; }

private:
    void onEnd();
    std::shared_ptr<pg::Timer> timer_;
    bool held_ = false;
};

}  // namespace gamecore
