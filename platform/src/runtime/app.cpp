/*
 * Turns what happens to the program as a whole into events on one shared App object: focus,
 * covering, network changes, invocations, keys and exit. Focus and covering feed a single active
 * state, and an event goes out only when that state flips. Most entry points flush the runtime's
 * scripts after emitting, so that work queued by listeners runs before control returns.
 */
#include "pg/runtime/app.hpp"

#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"

namespace pg {

App& App::get() {
    static auto* app = new std::shared_ptr<App>(new App());   // never destroyed, like the runtime
    return **app;
}

void App::activate() {
    focused_ = true;
    update();
}

void App::deactivate() {
    focused_ = false;
    update();
}

void App::setCovered(bool covered) {
    covered_ = covered;
    update();
}

void App::update() {
    // Covering a focused app makes this false and emits deactivate; losing focus while still
    // covered leaves it false, so the return below prevents a second event.
    const bool active = focused_ && !covered_;
    if (active == active_) return;
    active_ = active;
    if (!active) {
        Runtime::get().stage().cancelPress();
        if (persistWrite_) persistWrite_();
    }
    Event e(active ? events::activate : events::deactivate);
    emit(e);
    Runtime::get().flushScripts();
}

void App::exiting() {
    Event e(events::exiting, false, true);
    emit(e);
    if (persistClose_) persistClose_();
}

void App::networkChanged() {
    Event e(events::networkChange);
    emit(e);
    Runtime::get().flushScripts();
}

void App::invoke(std::string reason, Value arguments) {
    Event e(events::invoke);
    e.text = std::move(reason);
    e.data = std::move(arguments);
    emit(e);
    Runtime::get().flushScripts();
}

void App::key(int keyCode, bool down) {
    auto& stage = Runtime::get().stage();
    Event e(down ? events::keyDown : events::keyUp, false, true);
    e.keyCode = keyCode;
    // A dialog or a full-screen ad is a window of its own over the app: the topmost one has the
    // keys, and neither the app nor the stage sees them.
    if (const auto& modal = stage.modalLayer(); modal && modal->childCount() > 0) {
        // The last child is the topmost one. Layers beneath it get nothing either, and the key
        // stops here whatever the listener does.
        modal->childAt(modal->childCount() - 1)->emit(e);
        Runtime::get().flushScripts();
        return;
    }
    emit(e);
    // A listener on the app can keep a key from the stage in either of these two ways.
    if (e.propagationStopped() || e.defaultPrevented()) {
        Runtime::get().flushScripts();
        return;
    }
    if (down)
        stage.keyDown(keyCode);
    else
        stage.keyUp(keyCode);
}

void App::exit(int code) {
    // Only records the request: the run loops test for it between steps, so the caller carries on
    // and the code is returned once the loop ends.
    exit_ = true;
    exitCode_ = code;
}

void App::reset() {
    unlistenAll();
    // Set directly, without update(), so a reset emits no activate event. The persist callbacks
    // stay installed.
    active_ = focused_ = true;
    covered_ = false;
    exit_ = false;
    exitCode_ = 0;
}

}  // namespace pg
