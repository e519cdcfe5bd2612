/*
 * Turns signals from the stage and the app into two separate effects: the stage's frame rate and a
 * hold on the level timers. mayChangeRate can veto the first but not the second, so timers are
 * still held or released when the rate is left alone. The timer list is asked for on each hold and
 * release, so levels created after attach are covered.
 */
#include "gamecore/host_freeze.hpp"

#include "kit/host_link.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"

namespace gamecore {

HostFreeze::HostFreeze(Timers timers, FreezeOptions options) : timers_(std::move(timers)), options_(std::move(options)) {}

void HostFreeze::attach() {
    auto& stage = pg::Runtime::get().stage();
    stage.listen("gamePaused", pg::Handler(this, &HostFreeze::gamePaused));
    stage.listen("gameResumed", pg::Handler(this, &HostFreeze::gameResumed));
    stage.listen("gameClosed", pg::Handler(this, &HostFreeze::gameClosed));
    auto& app = pg::App::get();
    app.listen(pg::events::deactivate, pg::Handler(this, &HostFreeze::deactivated));
    app.listen(pg::events::activate, pg::Handler(this, &HostFreeze::activated));
}

void HostFreeze::gamePaused() {
    setRate(0);
    holdAll();
}

void HostFreeze::gameResumed() {
    setRate(options_.playRate);
    releaseAll();
}

void HostFreeze::gameClosed() { setRate(options_.playRate); }

void HostFreeze::deactivated() {
    setRate(0);
    if (!kit::host_link::clickDeviceBck()) holdAll();
}

void HostFreeze::activated() {
    setRate(options_.playRate);
    if (!kit::host_link::clickDeviceBck()) {
        releaseAll();
        return;
    }
    if (options_.refreezeMs > 0) {
        // The delayed call may come after this object is gone, so it carries a weak liveness
        // pointer and tests it before using a member. The factor of 1000 turns milliseconds into
        // microseconds: 50 becomes 50000.
        std::weak_ptr<const bool> alive = liveness();
        // The dialog may have been answered meanwhile: a resumed game keeps running.
        pg::Runtime::get().after(std::int64_t(options_.refreezeMs * 1000), [this, alive] {
            if (!alive.expired() && kit::host_link::clickDeviceBck()) setRate(0);
        });
    }
}

void HostFreeze::setRate(double fps) {
    // An empty mayChangeRate sets no condition.
    if (options_.mayChangeRate && !options_.mayChangeRate()) return;
    pg::Runtime::get().stage().setFrameRate(fps);
}

void HostFreeze::holdAll() {
    for (auto* t : timers_())
        if (t) t->hold();
}

void HostFreeze::releaseAll() {
    for (auto* t : timers_())
        if (t) t->release();
}

}  // namespace gamecore
