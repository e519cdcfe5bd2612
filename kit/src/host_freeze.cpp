/*
 * Stops and restarts the game when the host pauses it or the app loses focus, by setting the stage
 * frame rate and calling the hold and release actions. attach() subscribes to stage and app
 * signals, and detach() removes the same handlers. The flag read through host_link decides whether
 * a focus change also reaches hold and release, or touches the frame rate alone.
 */
#include "kit/host_freeze.hpp"

#include <string>

#include "kit/host_link.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"

namespace kit {

HostFreeze::HostFreeze(Action hold, Action release, FreezeOptions options)
    : hold_(std::move(hold)), release_(std::move(release)), options_(std::move(options)) {}

void HostFreeze::attach() {
    auto& stage = pg::Runtime::get().stage();
    stage.listen("gamePaused", pg::Handler(this, &HostFreeze::gamePaused));
    stage.listen("gameResumed", pg::Handler(this, &HostFreeze::gameResumed));
    stage.listen("gameClosed", pg::Handler(this, &HostFreeze::gameClosed));
    auto& app = pg::App::get();
    app.listen(pg::events::deactivate, pg::Handler(this, &HostFreeze::deactivated));
    app.listen(pg::events::activate, pg::Handler(this, &HostFreeze::activated));
}

// Must mirror attach() entry by entry: a signal added there and forgotten here would keep calling
// this object.
void HostFreeze::detach() {
    auto& stage = pg::Runtime::get().stage();
    stage.unlisten("gamePaused", pg::Handler(this, &HostFreeze::gamePaused));
    stage.unlisten("gameResumed", pg::Handler(this, &HostFreeze::gameResumed));
    stage.unlisten("gameClosed", pg::Handler(this, &HostFreeze::gameClosed));
    auto& app = pg::App::get();
    app.unlisten(pg::events::deactivate, pg::Handler(this, &HostFreeze::deactivated));
    app.unlisten(pg::events::activate, pg::Handler(this, &HostFreeze::activated));
}

void HostFreeze::gamePaused() {
    trace("gamePaused", host_link::clickDeviceBck());
    setRate(0);
    hold_();
}

void HostFreeze::gameResumed() {
    trace("gameResumed", host_link::clickDeviceBck());
    setRate(options_.playRate);
    release_();
}

// Restores the rate but leaves release_ uncalled, unlike gameResumed().
void HostFreeze::gameClosed() {
    trace("gameClosed", host_link::clickDeviceBck());
    setRate(options_.playRate);
}

void HostFreeze::deactivated() {
    const bool dialogUp = host_link::clickDeviceBck();
    trace("deactivate", dialogUp);
    setRate(0);
    // While the dialog is up, hold_ is skipped here and release_ is skipped in activated(), so
    // focus changes leave the held state as it was.
    if (!dialogUp) hold_();
}

void HostFreeze::activated() {
    const bool dialogUp = host_link::clickDeviceBck();
    trace("activate", dialogUp);
    setRate(options_.playRate);
    if (!dialogUp) {
        release_();
        return;
    }
    // With the dialog still up, the stage runs at play rate for refreezeMs and then stops again. A
    // value of zero or less leaves it running.
    if (options_.refreezeMs > 0) {
        // The timer may fire after this object is gone, so the weak pointer is tested before any
        // member is used. The delay is scaled by 1000: 50 becomes 50000.
        std::weak_ptr<const bool> alive = liveness();
        // The dialog may have been answered meanwhile: a resumed game keeps running.
        pg::Runtime::get().after(std::int64_t(options_.refreezeMs * 1000), [this, alive] {
            if (!alive.expired() && host_link::clickDeviceBck()) setRate(0);
        });
    }
}

void HostFreeze::setRate(double fps) {
    // Without a mayChangeRate callback each change is allowed; when it returns false, the rate
    // stays but hold_ and release_ still run in the callers.
    if (options_.mayChangeRate && !options_.mayChangeRate()) return;
    pg::Runtime::get().stage().setFrameRate(fps);
}

void HostFreeze::trace(std::string_view signal, bool dialogUp) const {
    if (options_.trace) options_.trace(signal, dialogUp);
}

}  // namespace kit
