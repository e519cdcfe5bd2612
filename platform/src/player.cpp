/*
 * Runs an application in a window or headless until it asks to exit, its time is up or the window
 * is closed. runPlayer sizes the stage, opens the window, calls start and hands over to one of two
 * loops. The windowed loop ties the runtime's clock to real time and redraws on demand; the
 * headless one jumps straight from one due task to the next. Screenshots render the stage into a
 * canvas of their own, so they work in both modes.
 */
#include "pg/player.hpp"

#include <chrono>
#include <climits>

#include "pg/app.hpp"
#include "pg/log.hpp"
#include "pg/png.hpp"
#include "pg/raster_canvas.hpp"
#include "pg/runtime.hpp"
#include "pg/stage.hpp"
#include "pg/window.hpp"

namespace pg {

bool writeScreenshot(const std::string& file) {
    auto& stage = Runtime::get().stage();
    RasterCanvas canvas(stage.windowWidth(), stage.windowHeight());
    stage.renderTo(canvas);
    std::string error;
    if (!writePng(canvas.pixels(), file, &error)) {
        log::warn("the screenshot could not be written: " + error);
        return false;
    }
    return true;
}

namespace {

// Quit only sets a flag, so the current pass of the loop is finished first.
void deliver(const InputEvent& ev, Stage& stage, bool& quit) {
    auto& app = App::get();
    switch (ev.kind) {
    case InputEvent::Kind::PointerDown: stage.pointerDown(ev.x, ev.y); break;
    case InputEvent::Kind::PointerMove: stage.pointerMove(ev.x, ev.y); break;
    case InputEvent::Kind::PointerUp: stage.pointerUp(ev.x, ev.y); break;
    case InputEvent::Kind::KeyDown: app.key(ev.keyCode, true); break;
    case InputEvent::Kind::KeyUp: app.key(ev.keyCode, false); break;
    case InputEvent::Kind::TextInput: stage.textInput(ev.text); break;
    case InputEvent::Kind::FocusGained: app.activate(); break;
    case InputEvent::Kind::FocusLost: app.deactivate(); break;
    case InputEvent::Kind::Resized: stage.setWindowSize(ev.width, ev.height); break;
    case InputEvent::Kind::Quit: quit = true; break;
    case InputEvent::Kind::None: break;
    }
}

int runHeadless(const PlayerOptions& o) {
    auto& rt = Runtime::get();
    auto& app = App::get();
    std::int64_t end = o.seconds > 0 ? rt.now() + std::int64_t(o.seconds * 1e6) : INT64_MAX;
    while (!app.exitRequested() && rt.now() < end) {
        std::int64_t next = rt.nextDue();
        // With no input and nothing scheduled, nothing further can happen, even if time remains.
        if (next == INT64_MAX) break;
        // Capped at end, so a task due after the time limit does not run.
        rt.runUntil(std::min(next, end));
    }
    return app.exitCode();
}

int runWindow(const PlayerOptions& o, Window& win) {
    auto& rt = Runtime::get();
    auto& app = App::get();
    auto& stage = rt.stage();
    // The window may have opened at another size than the one requested.
    stage.setWindowSize(win.width(), win.height());
    RasterCanvas* canvas = nullptr;
    std::unique_ptr<RasterCanvas> owned;
    bool dirty = true;
    // The hook refers to a local variable, so it has to be removed before this function returns.
    rt.setRenderHook([&] { dirty = true; });
    using clock = std::chrono::steady_clock;
    auto t0 = clock::now();
    std::int64_t base = rt.now();
    // Real time is counted from the runtime's time at entry, as the two clocks have different
    // origins.
    auto realNow = [&] { return base + std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - t0).count(); };
    std::int64_t end = o.seconds > 0 ? base + std::int64_t(o.seconds * 1e6) : INT64_MAX;
    bool quit = false;
    while (!quit && !app.exitRequested() && rt.now() < end) {
        InputEvent ev;
        while (win.poll(ev)) deliver(ev, stage, quit);
        rt.runUntil(std::min(realNow(), end));
        if (dirty) {
            // The canvas is reused between frames and replaced only when the window size changes.
            if (!owned || owned->width() != stage.windowWidth() || owned->height() != stage.windowHeight()) {
                owned = std::make_unique<RasterCanvas>(stage.windowWidth(), stage.windowHeight());
                canvas = owned.get();
            }
            stage.renderTo(*canvas);
            win.present(canvas->pixels());
            dirty = false;
        }
        std::int64_t wait = rt.nextDue() - realNow();
        // A task due in 5400 us gives a wait of 5 ms; under 1 ms there is no wait. The cap of 16
        // ms keeps the loop polling when nothing is due.
        int ms = int(std::clamp<std::int64_t>(wait / 1000, 0, 16));
        // The event that ends the wait is already in ev, so it is delivered here and not left for
        // the next poll.
        if (ms > 0 && win.waitEvent(ev, ms)) deliver(ev, stage, quit);
    }
    rt.setRenderHook(nullptr);
    return app.exitCode();
}

}  // namespace

int runPlayer(const PlayerOptions& o, const std::function<void()>& start) {
    auto& stage = Runtime::get().stage();
    stage.setWindowSize(o.width, o.height);
    std::unique_ptr<Window> win;
    if (!o.headless) {
        std::string error;
        win = Window::open(o.title, o.width, o.height, &error);
        if (!win) log::warn("no window could be opened (" + error + "); running headless");
    }
    start();
    Runtime::get().flushScripts();
    int code = win ? runWindow(o, *win) : runHeadless(o);
    // A failed screenshot is logged but does not alter the exit code.
    if (!o.screenshot.empty()) writeScreenshot(o.screenshot);
    return code;
}

}  // namespace pg
