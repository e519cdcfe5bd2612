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

TEST(Domain, TeardownStopsWhatIsStillOwnedNewestFirstAndSkipsWhatWasDisowned) {
    Domain d("stops", &Domain::host());
    std::vector<int> stopped;
    std::vector<std::uint64_t> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(d.own([&stopped, i] { stopped.push_back(i); }));
    // Enough disowned to have the list compacted on the way.
    for (int i : {1, 2, 3, 5, 6, 7}) d.disown(ids[std::size_t(i)]);
    d.disown(ids[1]);   // twice: no effect
    EXPECT_EQ(d.ownedCount(), 4u);
    std::uint64_t late = d.own([&stopped] { stopped.push_back(10); });
    // A stop action that ends something else: the other never runs.
    d.own([&] { d.disown(ids[8]); stopped.push_back(11); });
    d.disown(late);
    EXPECT_EQ(d.ownedCount(), 5u);
    d.teardown();
    EXPECT_EQ(stopped, (std::vector<int>{11, 9, 4, 0}));
    EXPECT_EQ(d.ownedCount(), 0u);
}

// Freed places are used again: an id of a freed place ends nothing, and stopping goes by age.
TEST(Domain, ReusedPlacesStopByAgeAndOldIdsEndNothing) {
    Domain d("reuse", &Domain::host());
    std::vector<int> stopped;
    std::vector<std::uint64_t> ids;
    auto own = [&](int i) { ids.push_back(d.own([&stopped, i] { stopped.push_back(i); })); };
    for (int i = 0; i < 5; ++i) own(i);
    d.disown(ids[1]);
    d.disown(ids[3]);
    own(5);
    own(6);
    d.disown(ids[1]);
    d.disown(ids[3]);
    EXPECT_EQ(d.ownedCount(), 5u);
    d.teardown();
    EXPECT_EQ(stopped, (std::vector<int>{6, 5, 4, 2, 0}));
}

// Stopping one listener may end an object whose listeners the domain also owns (the handler
// held the last reference to it): those end with their object and are not stopped again.
TEST(Domain, TeardownOutlivesObjectsThatEndOnTheWay) {
    pgtest::Harness h;
    int calls = 0;
    Domain module("m", &Domain::host());
    auto a = std::make_shared<Node>();
    {
        Domain::Scope s(module);
        auto b = std::make_shared<Node>();
        b->listen(events::frame, Handler::token(b.get(), "f", [&](Event&) { ++calls; }));
        b->listen("x", Handler::token(b.get(), "x", [&](Event&) { ++calls; }));
        a->listen(events::frame, Handler::token(a.get(), "f", [&calls, b](Event&) { ++calls; }));
    }
    h.frames(1);
    EXPECT_EQ(calls, 2);
    module.teardown();
    EXPECT_EQ(module.ownedCount(), 0u);
    EXPECT_FALSE(a->isListening(events::frame));
    h.frames(1);
    EXPECT_EQ(calls, 2);
}
