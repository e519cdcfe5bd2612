/*
 * Runs the real window loop against a scripted window and checks what it shows, when, and how it
 * ends. A test queues input events by time; the loop fetches them through poll and waitEvent, and
 * each present call is recorded with its time, size, centre colour and changed rectangles. Because
 * the loop reads the same fake clock, seconds of running pass without real waiting. The last test
 * adds a real loopback server to hold a request open.
 */
#include <gtest/gtest.h>

#include <deque>

#include "harness.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/text_box.hpp"
#include "pg/runtime/app.hpp"
#include "pg/runtime/player.hpp"
#include "pg/runtime/window.hpp"
#include "pg/services/fetch.hpp"
#include "pg/services/http_client.hpp"
#include "loopback_server.hpp"

using namespace pg;

namespace {

constexpr Argb kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// A window on a clock of its own: time passes only while the loop waits for input.
struct FakeWindow : WindowPort {
    // One presented frame, with its time in microseconds. The centre pixel is enough to recognise
    // the stage colour.
    struct Shown {
        std::int64_t at;
        int width, height;
        Argb centre;
        std::vector<PixelRect> changed;
    };
    std::int64_t clock = 0;
    int w = 800, h = 480;
    std::deque<std::pair<std::int64_t, InputEvent>> script;   // by time
    std::vector<Shown> shown;
    std::vector<bool> textInput;

    // Takes milliseconds and stores microseconds. Events are appended without sorting, and only
    // the front one is looked at, so they must be added in order of time.
    void at(double ms, InputEvent e) { script.emplace_back(std::int64_t(ms * 1000), std::move(e)); }
    void at(double ms, InputEvent::Kind k, double x = 0, double y = 0) {
        InputEvent e;
        e.kind = k;
        e.x = x;
        e.y = y;
        at(ms, e);
    }
    int width() const override { return w; }
    int height() const override { return h; }
    bool poll(InputEvent& out) override {
        // Polling never moves the clock; it hands out only what is already due.
        if (script.empty() || script.front().first > clock) return false;
        out = script.front().second;
        script.pop_front();
        // The window takes its new size at the moment the loop receives the event, not earlier.
        if (out.kind == InputEvent::Kind::Resized) w = out.width, h = out.height;
        return true;
    }
    bool waitEvent(InputEvent& out, int ms) override {
        std::int64_t until = clock + std::int64_t(ms) * 1000;
        if (!script.empty() && script.front().first <= until) {
            // The clock jumps to the event: at 90 ms, a wait of 20 ms with an event due at 100 ms
            // ends at 100, not 110. The max keeps an overdue event from turning time back.
            clock = std::max(clock, script.front().first);
            return poll(out);
        }
        // With nothing due the whole wait passes, which is what brings the loop to its time limit.
        clock = until;
        return false;
    }
    void present(const PixelBuffer& f, const std::vector<PixelRect>& changed) override {
        // The middle of the frame: for 800x480 that is row 240, column 400. The cast comes before
        // the multiplication, so the index is computed in size_t.
        shown.push_back({clock, f.width, f.height, f.pixels[std::size_t(f.height / 2) * f.width + f.width / 2], changed});
    }
    void setTextInput(bool on) override { textInput.push_back(on); }

    int run(double seconds) {
        return runWindowLoop(*this, [this] { return clock; }, seconds);
    }
    // When the stage centre first showed colour c (-1: never).
    double firstShown(Argb c) const {
        for (auto& s : shown)
            if (s.centre == c) return s.at / 1000.0;
        return -1;
    }
};

struct WindowLoopTest : ::testing::Test {
    pgtest::Harness h;
    FakeWindow win;
};

}  // namespace

TEST_F(WindowLoopTest, APausedStageStillShowsWhatInputAndScheduledCallsChange) {
    // At frame rate 0 no frame tick causes a redraw, so each colour must be shown because of the
    // key or the delayed call, within 12 ms of it.
    h.stage().setFrameRate(0);
    h.stage().setColor(0xFF000000);
    App::get().listen(events::keyDown, Handler::token(&win, "key", [&](Event&) { h.stage().setColor(kRed); }));
    win.at(100, InputEvent{InputEvent::Kind::KeyDown, 0, 0, key::Back});
    DelayedCall later(400, [&] { h.stage().setColor(kBlue); });
    win.run(2.0);

    double red = win.firstShown(kRed), blue = win.firstShown(kBlue);
    EXPECT_GE(red, 100);
    EXPECT_LE(red, 112);
    EXPECT_GE(blue, 400);
    EXPECT_LE(blue, 412);
    // Nothing else changes: the first frame and the two colours are all that is shown.
    EXPECT_EQ(win.shown.size(), 3u);
}

TEST_F(WindowLoopTest, FrameTicksShowOnlyWhatMovedAndStillTicksShowNothing) {
    h.stage().setFrameRate(24);
    auto still = pgtest::filledRect(600, 300, 50, 50, kBlue);
    auto mover = pgtest::filledRect(10, 10, 20, 20, kRed);
    h.stage().addChild(still);
    h.stage().addChild(mover);
    int ticks = 0;
    mover->listen(events::frame, Handler::token(&ticks, "move", [&](Event&) {
        // Twelve moves take half of the second's 24 ticks; the listener goes on running but
        // changes nothing.
        if (++ticks <= 12) mover->setX(mover->x() + 4);
    }));
    win.run(1.0);
    // The first frame whole, then the twelve moves; the still second half presents nothing.
    ASSERT_EQ(win.shown.size(), 13u);
    EXPECT_EQ(win.shown[0].changed, (std::vector<PixelRect>{{0, 0, 800, 480}}));
    for (std::size_t i = 1; i < win.shown.size(); ++i) {
        ASSERT_EQ(win.shown[i].changed.size(), 1u);
        const PixelRect& r = win.shown[i].changed[0];
        // Old and new place of the 20-pixel square moved by 4, with a little for its edges.
        EXPECT_LE(r.r - r.l, 32) << i;
        EXPECT_LE(r.b - r.t, 28) << i;
        // The still square starts at x = 600, so no changed rectangle may reach it.
        EXPECT_LT(r.r, 600) << i;
    }
    // At 24 frames a second the twelfth tick comes at about 0.5 s.
    EXPECT_LT(win.shown.back().at, 600'000);
}

TEST(WindowLoop, TheResizedWindowIsDrawnAndPointedAtThroughTheScaleMode) {
    struct Case { ScaleMode mode; double x, y; };
    // A 1600x600 window: stretched, stage x and y scale by 2 and 1.25; letterboxed, by 1.25 with
    // 300-pixel bars left and right.
    for (Case c : {Case{ScaleMode::Stretch, 1500, 560}, Case{ScaleMode::Letterbox, 1225, 560}}) {
        // Both points land on the target, which covers 700 to 800 by 400 to 480: stretched, 1500 /
        // 2 = 750 and 560 / 1.25 = 448; letterboxed, (1225 - 300) / 1.25 = 740 and again 448.
        // Under the other mode each point would miss, at x = 960 and 612.5.
        pgtest::Harness fresh;
        FakeWindow w;
        fresh.stage().setScaleMode(c.mode);
        auto target = pgtest::filledRect(700, 400, 100, 80, 0xFF00FF00);
        int presses = 0;
        target->listen(events::press, Handler::token(&presses, "press", [&](Event&) { ++presses; }));
        fresh.stage().addChild(target);
        InputEvent resize{InputEvent::Kind::Resized};
        resize.width = 1600;
        resize.height = 600;
        w.at(50, resize);
        w.at(100, InputEvent::Kind::PointerDown, c.x, c.y);
        w.at(110, InputEvent::Kind::PointerUp, c.x, c.y);
        w.run(0.3);
        EXPECT_EQ(presses, 1) << int(c.mode);
        ASSERT_FALSE(w.shown.empty());
        EXPECT_EQ(w.shown.back().width, 1600);
        EXPECT_EQ(w.shown.back().height, 600);
    }
}

TEST_F(WindowLoopTest, TextInputIsOnWhileAnInputBoxHasTheFocus) {
    auto field = std::make_shared<TextBox>();
    field->setInput(true);
    field->setBox({0, 0, 200, 40});
    field->setPosition(100, 100);
    h.stage().addChild(field);
    win.at(50, InputEvent::Kind::PointerDown, 150, 120);
    win.at(60, InputEvent::Kind::PointerUp, 150, 120);
    InputEvent typed{InputEvent::Kind::TextInput};
    typed.text = "ann@x.eu";
    win.at(80, typed);
    win.at(120, InputEvent::Kind::PointerDown, 600, 400);   // elsewhere: the box loses the focus
    win.run(0.3);
    EXPECT_EQ(field->text(), "ann@x.eu");
    // One switch on and one off: text input is set when the focus changes, not on every pass of
    // the loop.
    EXPECT_EQ(win.textInput, (std::vector<bool>{true, false}));
}

TEST_F(WindowLoopTest, FocusDrivesActivationAndClosingEndsTheLoop) {
    std::vector<std::string> seen;
    for (auto type : {events::activate, events::deactivate})
        App::get().listen(type, Handler::token(&seen, type, [&](Event& e) { seen.emplace_back(e.type()); }));
    win.at(10, InputEvent::Kind::FocusLost);
    // A second loss in a row must not send another deactivate.
    win.at(20, InputEvent::Kind::FocusLost);
    win.at(30, InputEvent::Kind::FocusGained);
    win.at(40, InputEvent::Kind::Quit);
    EXPECT_EQ(win.run(10.0), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_LT(win.clock, 100'000);   // ended at the close, not at the time limit
}

TEST_F(WindowLoopTest, TheAppsExitEndsTheLoopWithItsCode) {
    DelayedCall quit(30, [] { App::get().exit(3); });
    // The exit is asked for inside a scheduled call at 30 ms; the loop returns its code long
    // before the 10 seconds are over.
    EXPECT_EQ(win.run(10.0), 3);
    EXPECT_LT(win.clock, 100'000);
}

TEST_F(WindowLoopTest, ARequestThatNeverCompletesHoldsNothingUp) {
    pgtest::LoopbackServer server;
    // The reply is held back for ten minutes, far longer than the test runs.
    server.reply("/hang", {.body = "never", .delayMs = 600'000});
    pg::Domain module("module", &pg::Domain::host());
    std::shared_ptr<Fetch> stuck;
    {
        // The scope makes the module the current domain while the request is created, so that the
        // module owns it and its teardown can drop it.
        pg::Domain::Scope scope(module);
        stuck = Fetch::get(server.url("/hang"), 0);
    }
    h.runtime().poll();   // the request leaves
    // Without this wait the request might not have reached the server yet, and the loop would not
    // be tested against one in progress.
    ASSERT_TRUE(server.waitForRequests(1));   // connected, and the server sits on it

    EXPECT_EQ(win.run(2), 0);
    // Two seconds at 24 frames a second.
    EXPECT_EQ(h.runtime().frameCount(), 48) << "every frame of the two seconds ticked";
    EXPECT_FALSE(stuck->done());
    EXPECT_EQ(pg::HttpClient::instance().active(), 1u);

    module.teardown();   // unloading the module drops the request at once
    EXPECT_EQ(pg::HttpClient::instance().active(), 0u);
}
