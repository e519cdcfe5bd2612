#include "pg/runtime/player.hpp"

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>

#include "base/curl_library.hpp"
#include "base/preload.hpp"
#include "base/sdl_library.hpp"
#include "pg/base/log.hpp"
#include "pg/base/png.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"
#include "pg/raster/raster_canvas.hpp"
#include "pg/runtime/app.hpp"
#include "pg/runtime/window.hpp"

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

// Redraws come at most this often.
constexpr std::int64_t kMinRedrawGapUs = 10'000;
// The longest sleep between two looks at the network and the mixer when nothing else is due: a
// frame tick comes sooner at any running frame rate, so this only bounds how late a reply or a
// sound's end is seen on a paused stage, and keeps an idle window from waking for nothing.
constexpr int kMaxWaitMs = 50;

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
    case InputEvent::Kind::Exposed: stage.redrawAll(); break;
    case InputEvent::Kind::None: break;
    }
}

bool editingText(const Stage& stage) {
    auto* box = dynamic_cast<const TextBox*>(stage.focus());
    return box && box->input() && box->onStage();
}

// The clock reading `seconds` after `from`; a span longer than any run (or none) is for ever, so
// that a huge value from the command line never overflows the clock.
std::int64_t endAfter(std::int64_t from, double seconds) {
    constexpr double kLongest = 1e9;
    if (!(seconds > 0) || seconds > kLongest) return INT64_MAX;
    return from + std::int64_t(seconds * 1e6);
}

// The stepped clock never moves on while a request is in flight: every reply (or timeout)
// arrives before the clock passes the instant its request was sent, however long the server
// takes in real time, so a run sees everything a real back end answers, at the same instants
// each time.
int runHeadless(const PlayerOptions& o) {
    auto& rt = Runtime::get();
    auto& app = App::get();
    std::int64_t end = endAfter(rt.now(), o.seconds);
    while (!app.exitRequested() && rt.now() < end) {
        rt.settle();
        if (app.exitRequested()) break;
        std::int64_t next = rt.nextDue();
        if (next == INT64_MAX) break;
        rt.runUntil(std::min(next, end));
    }
    if (!app.exitRequested()) rt.settle();   // what the last instant sent
    return app.exitCode();
}

}  // namespace

int runWindowLoop(WindowPort& win, const std::function<std::int64_t()>& clockUs, double seconds) {
    auto& rt = Runtime::get();
    auto& app = App::get();
    auto& stage = rt.stage();
    stage.setWindowSize(win.width(), win.height());
    // The canvas starts empty: its first frame is drawn whole.
    stage.redrawAll();
    const std::int64_t base = rt.now(), origin = clockUs();
    auto realNow = [&] { return base + (clockUs() - origin); };
    const std::int64_t end = endAfter(base, seconds);
    std::unique_ptr<RasterCanvas> canvas;
    std::int64_t drawnAt = base - kMinRedrawGapUs;
    bool quit = false, textInput = false;
    while (!quit && !app.exitRequested() && rt.now() < end) {
        InputEvent ev;
        while (!quit && win.poll(ev)) deliver(ev, stage, quit);
        const std::int64_t now = std::min(realNow(), end);
        rt.runUntil(now);
        if (bool want = editingText(stage); want != textInput) {
            textInput = want;
            win.setTextInput(want);
        }
        if (stage.hasChanges() && now - drawnAt >= kMinRedrawGapUs) {
            if (!canvas || canvas->width() != stage.windowWidth() || canvas->height() != stage.windowHeight())
                canvas = std::make_unique<RasterCanvas>(stage.windowWidth(), stage.windowHeight());
            auto changed = stage.renderChanges(*canvas);
            if (!changed.empty()) win.present(canvas->pixels(), changed);
            drawnAt = now;
        }
        const std::int64_t wake = std::min(rt.nextDue(), stage.hasChanges() ? drawnAt + kMinRedrawGapUs : INT64_MAX);
        // Rounded up: waking a little late beats spinning through the last fraction of a ms.
        const int ms = int(std::clamp<std::int64_t>((wake - realNow() + 999) / 1000, 0, kMaxWaitMs));
        if (!quit && ms > 0 && win.waitEvent(ev, ms)) deliver(ev, stage, quit);
    }
    return app.exitCode();
}

void preloadFor(const PlayerOptions& o) {
    // SDL first: curl, loaded after it, finds much of what it needs already there.
    if (!o.headless || !o.screenshot.empty()) preloadLibraries({sdl::kSoname, curl::kSoname});
    else preloadLibraries({curl::kSoname});
}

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
    int code = 0;
    if (win) {
        auto steady = [] {
            return std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
        code = runWindowLoop(*win, steady, o.seconds);
    } else {
        code = runHeadless(o);
    }
    if (!o.screenshot.empty()) writeScreenshot(o.screenshot);
    // First, while the window still shows: closing it may take the window system a while.
    App::get().exiting();
    return code;
}

}  // namespace pg
