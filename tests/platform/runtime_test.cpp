#include <gtest/gtest.h>

#include <functional>

#include "harness.hpp"
#include "pg/display/timer.hpp"

using namespace pg;

namespace {
struct FrameCounter : Object {
    std::vector<std::int64_t> at;
    void on(Event&) { at.push_back(Runtime::get().now()); }
};
}  // namespace

TEST(Runtime, FramesFollowTheRateScheduleExactly) {
    pgtest::Harness h;
    FrameCounter fc;
    auto n = std::make_shared<Node>();   // off the stage: frame listeners still run
    n->listen(events::frame, Handler(&fc, &FrameCounter::on));
    h.ms(1000);
    ASSERT_EQ(fc.at.size(), 24u);
    EXPECT_EQ(fc.at.back(), 1000000);
    EXPECT_EQ(fc.at[0], 41666);   // floor(10^6 / 24)
    EXPECT_EQ(fc.at[1], 83333);

    // A change of rate starts a new schedule from now.
    fc.at.clear();
    h.stage().setFrameRate(10);
    h.ms(250);
    EXPECT_EQ(fc.at, (std::vector<std::int64_t>{1100000, 1200000}));

    // Rate 0: no frames, but tasks go on.
    fc.at.clear();
    h.stage().setFrameRate(0);
    bool ran = false;
    DelayedCall call(500, [&] { ran = true; });
    h.ms(5000);
    EXPECT_TRUE(fc.at.empty());
    EXPECT_TRUE(ran);
}

TEST(Runtime, MillisCountsWholeMillisecondsOfTheSteppedClockFromTheStart) {
    pgtest::Harness h;
    EXPECT_EQ(h.runtime().millis(), 0);
    struct Step { const char* what; std::function<void()> act; std::int64_t millis; };
    const Step steps[] = {
        {"just short of a millisecond", [&] { h.runtime().runFor(999); }, 0},
        {"the first whole millisecond", [&] { h.runtime().runFor(1); }, 1},
        {"a frame at 24 fps, 41.666 ms from the start", [&] { h.frames(1); }, 41},
        {"the rest of the second", [&] { h.frames(23); }, 1000},
        {"half a millisecond more", [&] { h.runtime().runFor(500); }, 1000},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(h.runtime().millis(), s.millis) << s.what;
    }
    h.runtime().reset();   // a fresh runtime starts again from zero
    EXPECT_EQ(h.runtime().millis(), 0);
}

TEST(Runtime, TimersRunBeforeAFrameDueAtTheSameInstantAndTasksKeepTheirOrder) {
    pgtest::Harness h;
    h.stage().setFrameRate(10);   // frames at 100 ms, 200 ms, ...
    std::vector<std::string> order;
    struct F : Object {
        std::vector<std::string>* o;
        void on(Event&) { o->push_back("frame"); }
    } f;
    f.o = &order;
    h.stage().listen(events::frame, Handler(&f, &F::on));
    DelayedCall a(100, [&] { order.push_back("a"); });
    DelayedCall b(100, [&] { order.push_back("b"); });
    auto t = makeTimer(100, 1);
    struct T : Object {
        std::vector<std::string>* o;
        void on(Event&) { o->push_back("timer"); }
    } tt;
    tt.o = &order;
    t->listen(events::tick, Handler(&tt, &T::on));
    t->start();
    h.ms(100);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "timer", "frame"}));
}

TEST(Runtime, FrameListenersRunInRegistrationOrderAcrossObjects) {
    pgtest::Harness h;
    std::vector<int> order;
    auto a = std::make_shared<Node>(), b = std::make_shared<Node>();
    b->listen(events::frame, Handler::token(b.get(), "1", [&](Event&) { order.push_back(1); }));
    a->listen(events::frame, Handler::token(a.get(), "2", [&](Event&) { order.push_back(2); }));
    b->listen(events::frame, Handler::token(b.get(), "3", [&](Event&) { order.push_back(3); }));
    h.frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// Many listeners, most of them removed (some by a listener during the dispatch, some by the
// death of their object): the rest still run in registration order, each once per frame.
TEST(Runtime, FrameListenersKeepTheirOrderThroughManyRemovals) {
    pgtest::Harness h;
    constexpr int kN = 64;
    std::vector<int> order;
    std::vector<std::shared_ptr<Node>> nodes;
    for (int i = 0; i < kN; ++i) {
        nodes.push_back(std::make_shared<Node>());
        nodes[i]->listen(events::frame, Handler::token(nodes[i].get(), "f", [&order, &nodes, i](Event&) {
            order.push_back(i);
            if (i == 0)   // unlistens every listener from 32 on, later ones of this same dispatch
                for (int j = 32; j < kN; ++j) nodes[j]->unlistenAll();
        }));
    }
    for (int i = 1; i < 32; i += 2) nodes[i]->unlisten(events::frame, Handler::token(nodes[i].get(), "f", nullptr));
    nodes[2].reset();
    h.frames(1);
    std::vector<int> expected;
    for (int i = 0; i < 32; i += 2)
        if (i != 2) expected.push_back(i);
    EXPECT_EQ(order, expected);
    order.clear();
    auto late = std::make_shared<Node>();
    late->listen(events::frame, Handler::token(late.get(), "f", [&](Event&) { order.push_back(kN); }));
    h.frames(1);
    expected.push_back(kN);
    EXPECT_EQ(order, expected);
}

// A frame listener that unlistens itself, drops the last reference to its object and adds many
// more listeners (the list grows under the dispatch) still finishes its call on live state; the
// added ones wait for the next frame.
TEST(Runtime, AFrameListenerMayRemoveItselfAndAddMoreWhileItRuns) {
    pgtest::Harness h;
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<Node>> added;
    auto self = std::make_shared<Node>();
    const std::string name(40, 's');   // held by the handler: gone if the handler were freed
    self->listen(events::frame, Handler::token(self.get(), "f", [&, name](Event&) {
        self->unlisten(events::frame, Handler::token(self.get(), "f", nullptr));
        self.reset();
        for (int i = 0; i < 100; ++i) {
            added.push_back(std::make_shared<Node>());
            added.back()->listen(events::frame, Handler::token(added.back().get(), "f", [&](Event&) { calls.push_back("added"); }));
        }
        calls.push_back(name);
    }));
    h.frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{name});
    calls.clear();
    h.frames(1);
    EXPECT_EQ(calls, std::vector<std::string>(100, "added"));
}

// Removals that leave gaps at the front, at the end or in between, enough to have the list
// trimmed or packed; then two new listeners and more removals: each removal takes its own
// listener only, and the rest run in registration order.
TEST(Runtime, FrameListenersRemovedInAnyOrderTakeOnlyThemselves) {
    struct Case {
        const char* name;
        std::vector<int> removed, left;        // of listeners 0..9
        std::vector<int> thenRemoved, after;   // once 10 and 11 listen too
    };
    const Case cases[] = {
        {"oldest first", {0, 1, 2, 3, 4, 6}, {5, 7, 8, 9}, {10, 9}, {5, 7, 8, 11}},
        {"oldest first, then the oldest", {0, 1, 2, 3, 4, 6}, {5, 7, 8, 9}, {11, 5}, {7, 8, 9, 10}},
        {"newest first", {9, 8, 7, 6, 5, 3}, {0, 1, 2, 4}, {10, 4}, {0, 1, 2, 11}},
        {"in between", {1, 3, 5, 7, 8, 2}, {0, 4, 6, 9}, {10, 9}, {0, 4, 6, 11}},
        {"both ends", {0, 9, 8, 7, 6, 1}, {2, 3, 4, 5}, {10, 5}, {2, 3, 4, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pgtest::Harness h;
        std::vector<int> order;
        std::vector<std::shared_ptr<Node>> nodes;
        auto add = [&](int i) {
            nodes.push_back(std::make_shared<Node>());
            nodes.back()->listen(events::frame, Handler::token(nodes.back().get(), "f", [&order, i](Event&) { order.push_back(i); }));
        };
        for (int i = 0; i < 10; ++i) add(i);
        for (int i : c.removed) nodes[std::size_t(i)]->unlistenAll();
        h.frames(1);
        EXPECT_EQ(order, c.left);
        add(10);
        add(11);
        for (int i : c.thenRemoved) nodes[std::size_t(i)]->unlistenAll();
        order.clear();
        h.frames(1);
        EXPECT_EQ(order, c.after);
    }
}

// An object that outlived a reset of the runtime may still unlisten: that ends no listener
// registered since.
TEST(Runtime, UnlisteningAfterAResetEndsNoNewerFrameListener) {
    pgtest::Harness h;
    auto old = std::make_shared<Node>();
    old->listen(events::frame, Handler::token(old.get(), "f", [](Event&) {}));
    h.runtime().reset();
    h.runtime().setFrameRate(24);
    int calls = 0;
    auto fresh = std::make_shared<Node>();
    fresh->listen(events::frame, Handler::token(fresh.get(), "f", [&](Event&) { ++calls; }));
    old->unlistenAll();
    h.frames(1);
    EXPECT_EQ(calls, 1);
}

TEST(Runtime, DelayedCallsCancelAndNeverRunAfterTheirDomainEnds) {
    pgtest::Harness h;
    int runs = 0;
    DelayedCall kept(10, [&] { ++runs; });
    DelayedCall cancelled(10, [&] { runs += 100; });
    cancelled.cancel();
    {
        Domain module("m", &Domain::host());
        {
            Domain::Scope s(module);
            DelayedCall owned(10, [&] { runs += 1000; });
        }
        module.teardown();
    }
    h.ms(20);
    EXPECT_EQ(runs, 1);
}

struct TimerProbe : Object {
    std::vector<std::string> log;
    std::shared_ptr<Timer> timer;
    bool stopInTick = false, dropInTick = false;
    void tick(Event&) {
        log.push_back("tick" + std::to_string(timer ? timer->count() : -1) + "@" + std::to_string(Runtime::get().now() / 1000));
        if (stopInTick) timer->stop();
        if (dropInTick) timer.reset();
    }
    void done(Event&) { log.push_back("done@" + std::to_string(Runtime::get().now() / 1000)); }
    void watch() {
        timer->listen(events::tick, Handler(this, &TimerProbe::tick));
        timer->listen(events::ticksDone, Handler(this, &TimerProbe::done));
    }
};

TEST(Timer, CountsSurviveStopAndARestartWaitsAFullPeriod) {
    pgtest::Harness h;
    TimerProbe p;
    p.timer = makeTimer(1000, 3);
    p.watch();
    p.timer->start();
    h.ms(1500);
    p.timer->stop();
    h.ms(3000);             // stopped: nothing
    p.timer->start();       // at 4500 ms: next tick a full period later
    h.ms(5000);
    EXPECT_EQ(p.log, (std::vector<std::string>{"tick1@1000", "tick2@5500", "tick3@6500", "done@6500"}));
    EXPECT_FALSE(p.timer->running());
    p.timer->start();       // a finished timer does not start again until reset
    EXPECT_FALSE(p.timer->running());
    p.timer->reset();
    EXPECT_EQ(p.timer->count(), 0);
}

TEST(Timer, APeriodBelowAMillisecondStillLetsTheClockMove) {
    for (double delay : {0.0, -5.0, 0.2}) {
        pgtest::Harness h;
        TimerProbe p;
        p.timer = makeTimer(delay);
        p.watch();
        p.timer->start();
        h.ms(10);
        EXPECT_EQ(p.timer->count(), 10) << delay;
        EXPECT_EQ(p.log.front(), "tick1@1") << delay;
    }
}

TEST(Timer, StoppingOrDroppingInsideItsOwnHandlerIsSafe) {
    pgtest::Harness h;
    TimerProbe stop;
    stop.timer = makeTimer(100);
    stop.watch();
    stop.stopInTick = true;
    stop.timer->start();
    h.ms(1000);
    EXPECT_EQ(stop.log.size(), 1u);

    TimerProbe drop;
    drop.timer = makeTimer(100);
    drop.watch();
    drop.dropInTick = true;
    drop.timer->start();
    h.ms(250);   // the running timer stays alive while scheduled: it goes on ticking
    EXPECT_EQ(drop.log.size(), 2u);
}
