#include <gtest/gtest.h>

#include "harness.hpp"
#include "pg/display/timer.hpp"
#include "pg/runtime/app.hpp"

using namespace pg;

TEST(Domain, LooksUpClassesAndValuesHereThenInTheHostAndAbsentIsAbsent) {
    pgtest::Harness h;
    Domain module("m", &Domain::host());
    Domain::host().exposeValue("Host._flag", [] { return Value(true); });
    module.defineClass<Node>("src.Thing");
    EXPECT_TRUE(module.create("src.Thing"));
    EXPECT_FALSE(module.create("src.Missing"));
    EXPECT_TRUE(module.lookupValue("Host._flag").truthy());
    EXPECT_TRUE(module.lookupValue("Host._none").isUndefined());
    EXPECT_FALSE(module.call("Host.nothing"));
}

TEST(Domain, TeardownEndsEverythingTheDomainStarted) {
    pgtest::Harness h;
    int calls = 0;
    auto module = std::make_unique<Domain>("m", &Domain::host());
    std::shared_ptr<Timer> timer;
    {
        Domain::Scope s(*module);
        // Listeners on objects the module does not own, a timer and a frame listener.
        h.stage().listen("SHOWYOYO", Handler::token(&calls, "stage", [&](Event&) { ++calls; }));
        App::get().listen(events::deactivate, Handler::token(&calls, "app", [&](Event&) { ++calls; }));
        h.stage().listen(events::frame, Handler::token(&calls, "frame", [&](Event&) { ++calls; }));
        timer = makeTimer(10);
        timer->listen(events::tick, Handler::token(&calls, "tick", [&](Event&) { ++calls; }));
        timer->start();
    }
    h.stage().emit("SHOWYOYO");
    h.ms(10);
    EXPECT_GT(calls, 0);
    module->teardown();
    calls = 0;
    h.stage().emit("SHOWYOYO");
    App::get().deactivate();
    h.ms(100);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(timer->running());
}
