/*
 * Checks the two parts the game's screens stand on: the registry that adds, suspends and removes
 * event listeners singly or by group, and the switching of screens with their sounds. The registry
 * tests run a short script on a new Registry, emit one event and count which handlers were called,
 * then look at nodes and group positions where the count alone cannot tell. The screen tests put a
 * small sounding screen on a headless stage, move the clock by hand and read the mixer's history,
 * where the order of stops and starts shows.
 */
#include <gtest/gtest.h>

#include <functional>

#include "flow/main.hpp"
#include "framework/events_manager.hpp"
#include "framework/main_screen.hpp"
#include "harness.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/timer.hpp"
#include "pg/services/mixer.hpp"

using smoochquest::EventsManager;
using smoochquest::GroupList;

namespace {

// Counts calls per handler, so a double registration shows as 2 and a lost one as 0.
struct Counter : pg::Object {
    int a = 0, b = 0;
    void onA() { ++a; }
    void onB() { ++b; }
};

// A and B are bound to this object's own counter, so the cases take a Registry by reference;
// handlers in a copy would still count into the original.
struct Registry {
    std::shared_ptr<EventsManager> m = std::make_shared<EventsManager>();
    std::shared_ptr<pg::Node> src = std::make_shared<pg::Node>();
    std::shared_ptr<pg::Node> other = std::make_shared<pg::Node>();
    Counter c;
    pg::Handler A{&c, &Counter::onA};
    pg::Handler B{&c, &Counter::onB};
    static constexpr const char* T = "ping";

    // Leaving groups out and passing an empty list differ: without a list the node joins
    // "noGroup", with an empty list it joins no group at all.
    void add(const pg::Handler& h, GroupList groups = std::nullopt, bool autoAdd = true, bool capture = false) {
        m->addListener(*src, T, h, groups, autoAdd, capture);
    }
    // Positions count from 0 and -1 means not in the group. A null node gives -1 too, so the
    // result of getNode() can be passed on unchecked.
    int pos(const pg::Handler& h, const char* group, bool capture = false) {
        return m->getNodePositionInGroup(m->getNode(*src, T, h, capture), group);
    }
};

}  // namespace

TEST(EventsManager, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void(Registry&)> run;
        // Emitting on the source itself does not call a capture listener: a case that adds A both
        // ways still expects 1. A leftover capture node therefore has to be looked for in check.
        int a, b;                                      // calls of each handler for one event
        std::function<bool(Registry&)> check = nullptr;  // further state
    };
    const Case cases[] = {
        {"the same listener twice is one node and one registration",
         [](Registry& r) { r.add(r.A); r.add(r.A); }, 1, 0,
         [](Registry& r) { return r.pos(r.A, "noGroup") == 0 && r.m->getNode(*r.src, Registry::T, r.A); }},
        {"the capture flag is part of a listener's identity",
         [](Registry& r) { r.add(r.A); r.add(r.A, std::nullopt, true, true); }, 1, 0,
         [](Registry& r) { return r.m->getNode(*r.src, Registry::T, r.A) != r.m->getNode(*r.src, Registry::T, r.A, true); }},
        {"adding after a removal reuses the node and registers it again",
         [](Registry& r) { r.add(r.A); r.m->removeListener(*r.src, Registry::T, r.A); r.add(r.A); }, 1, 0,
         [](Registry& r) { return r.pos(r.A, "noGroup") == 0; }},
        {"adding after a suspension registers again",
         [](Registry& r) { r.add(r.A); r.m->suspend(*r.src, Registry::T, r.A); r.add(r.A); }, 1, 0},
        {"a second add without autoAdd changes nothing",
         [](Registry& r) { r.add(r.A); r.m->suspend(*r.src, Registry::T, r.A); r.add(r.A, GroupList{{"g"}}, false); }, 0, 0,
         [](Registry& r) { return r.pos(r.A, "g") == -1; }},
        {"resume after a removal registers again",
         [](Registry& r) { r.add(r.A); r.m->removeListener(*r.src, Registry::T, r.A); r.m->resume(*r.src, Registry::T, r.A); }, 1, 0},
        {"resume after removeAll finds nothing",
         [](Registry& r) { r.add(r.A); r.m->removeAll(); r.m->resume(*r.src, Registry::T, r.A); }, 0, 0,
         [](Registry& r) { return !r.m->getNode(*r.src, Registry::T, r.A); }},
        {"removeAll without autoRemove leaves the handlers registered",
         [](Registry& r) { r.add(r.A); r.add(r.B, GroupList{{"g"}}); r.m->removeAll(false); }, 1, 1,
         [](Registry& r) { return !r.m->getNode(*r.src, Registry::T, r.B) && r.m->getNodePositionInGroup(nullptr, "g") == -1; }},
        {"removing what was never added, or from a source never seen, does nothing",
         [](Registry& r) {
             // A is the one real listener. Each call after it misses by one part of the key, in
             // turn the handler, the source, the event type and again the source, so A must still
             // be called once.
             r.add(r.A);
             r.m->removeListener(*r.src, Registry::T, r.B);
             r.m->removeListener(*r.other, Registry::T, r.A);
             r.m->removeListener(*r.src, "other type", r.A);
             r.m->suspend(*r.other, Registry::T, r.A);
         }, 1, 0},
        {"listeners without groups are in noGroup, which can be removed at once",
         [](Registry& r) { r.add(r.A); r.add(r.B, GroupList{{"g"}}); r.m->removeAllFromGroup("noGroup"); }, 0, 1},
        {"an empty group list joins no group",
         [](Registry& r) { r.add(r.A, GroupList{std::vector<std::string>{}}); r.m->removeAllFromGroup("noGroup"); }, 1, 0},
        {"a node is in a group once however often it is added",
         [](Registry& r) { r.add(r.A, GroupList{{"g", "g"}}); r.add(r.A, GroupList{{"g"}}); r.add(r.B, GroupList{{"g"}}); }, 1, 1,
         [](Registry& r) { return r.pos(r.A, "g") == 0 && r.pos(r.B, "g") == 1; }},
        {"the group name \"\" is ignored everywhere",
         [](Registry& r) {
             // The listener is still registered with its source and gets the event; just the group
             // membership is dropped. The two group calls at the end find no node to act on.
             r.add(r.A, GroupList{{""}});
             r.m->addNodeToGroup(r.m->getNode(*r.src, Registry::T, r.A), "");
             r.m->removeAllFromGroup("");
             r.m->suspendAllFromGroup("");
         }, 1, 0,
         [](Registry& r) { return r.pos(r.A, "") == -1; }},
        {"a group is suspended and resumed as a whole",
         [](Registry& r) {
             r.add(r.A, GroupList{{"g"}});
             r.add(r.B, GroupList{{"g", "h"}});
             // Stops both handlers, as both are in g. Resuming h then brings back B alone, which
             // gives 0 and 1 and shows that a suspended node keeps its place in its other groups.
             r.m->suspendAllFromGroup("g");
             r.m->resumeAllFromGroup("h");
         }, 0, 1},
        {"removing a group's nodes takes them out of their other groups too",
         [](Registry& r) { r.add(r.A, GroupList{{"g", "h"}}); r.m->removeAllFromGroup("g"); }, 0, 0,
         [](Registry& r) { return r.pos(r.A, "h") == -1 && r.m->getNode(*r.src, Registry::T, r.A); }},
        // Each removal shrinks the list being emptied: taken from its back, none is skipped.
        {"removing a group reaches every one of its nodes, however many",
         [](Registry& r) {
             r.add(r.A, GroupList{{"g", "h"}});
             r.add(r.B, GroupList{{"g", "h"}});
             // With the capture flag this is a third node, not a repeat of the first. Three matter
             // here: a forward loop over A, B, A' would remove A, step over B as the list closes
             // up, and leave it behind.
             r.add(r.A, GroupList{{"g", "h"}}, true, true);
             r.m->removeAllFromGroup("g");
         }, 0, 0,
         [](Registry& r) {
             // The event count cannot show a capture node that stayed behind, so the source is
             // asked directly and both groups are searched, with and without the flag.
             return !r.src->isListening(Registry::T) && r.pos(r.A, "h") == -1 && r.pos(r.B, "h") == -1 &&
                    r.pos(r.A, "h", true) == -1 && r.pos(r.A, "g", true) == -1;
         }},
        {"a removal without autoRemove leaves the handler registered but out of its groups",
         [](Registry& r) { r.add(r.A, GroupList{{"g"}}); r.m->removeListener(*r.src, Registry::T, r.A, false); }, 1, 0,
         [](Registry& r) { return r.pos(r.A, "g") == -1; }},
        {"removing from named groups only leaves those",
         [](Registry& r) {
             r.add(r.A, GroupList{{"g", "h"}});
             // The list at the end limits the removal to g. The node keeps position 0 in h, and
             // the handler, still registered, is called once.
             r.m->removeListener(*r.src, Registry::T, r.A, false, false, false, GroupList{{"g"}});
         }, 1, 0,
         [](Registry& r) { return r.pos(r.A, "g") == -1 && r.pos(r.A, "h") == 0; }},
        {"a removal takes a node out of the groups it was created with, not those of a re-add",
         [](Registry& r) {
             r.add(r.A, GroupList{{"g1"}});
             // The node exists already, so this adds g2 to its memberships but not to the groups a
             // removal clears. After the removal the handler is silent, g1 is empty of it and g2
             // still holds it at position 0.
             r.add(r.A, GroupList{{"g2"}});
             r.m->removeListener(*r.src, Registry::T, r.A);
         }, 0, 0,
         [](Registry& r) { return r.pos(r.A, "g1") == -1 && r.pos(r.A, "g2") == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no node, group or count carries over to the next one.
        Registry r;
        c.run(r);
        r.src->emit(Registry::T);
        EXPECT_EQ(r.c.a, c.a);
        EXPECT_EQ(r.c.b, c.b);
        // Runs after the event, so it sees the state the script left and not one in between.
        if (c.check) {
            EXPECT_TRUE(c.check(r));
        }
    }
}

TEST(EventsManager, ASourceThatDiedIsNeitherTouchedNorConfusedWithANewOne) {
    Registry r;
    auto timer = pg::makeTimer(10);
    r.m->addListener(*timer, Registry::T, r.A, GroupList{{"g"}});
    // Kept only to compare addresses; it is never dereferenced once the timer is gone.
    pg::Emitter* old = timer.get();
    timer.reset();
    // Both removals meet a node whose source has been destroyed and have to drop it without
    // calling into that source.
    r.m->removeAllFromGroup("g");
    r.m->removeAll();
    // Whatever lands at the old address is a new source with no listeners.
    auto fresh = pg::makeTimer(10);
    // Whether the allocator hands out the same address again is not certain, so the check is made
    // only when it does; the rest of the test holds either way.
    if (fresh.get() == old) {
        EXPECT_FALSE(r.m->getNode(*fresh, Registry::T, r.A));
    }
    r.m->addListener(*fresh, Registry::T, r.A);
    fresh->emit(Registry::T);
    EXPECT_EQ(r.c.a, 1);
}

namespace {

// A screen that plays one looping sound and can switch to another screen from a timer tick.
struct SoundScreen : smoochquest::BaseScreen {
    std::string sound;
    std::function<void()> onTick;
    std::shared_ptr<pg::Timer> timer = pg::makeTimer(100, 1);
    // The sound's name doubles as the screen's name, which lets a test tell from name() which
    // screen is current.
    explicit SoundScreen(std::string s) : sound(std::move(s)) { setName(sound); }
    // The clip is set here and not in the constructor, so started() stays false until the screen
    // has joined the stage.
    void initialize() override {
        setUI(std::make_shared<pg::Clip>());
        kit::SoundManager::callBack().playSound(sound, true);
        // Added through the screen and not on the timer directly, so that leaving the stage takes
        // the listener off again.
        addListener(*timer, pg::events::tick, pg::Handler(this, &SoundScreen::tick));
        timer->start();
    }
    void tick() {
        if (onTick) onTick();
    }
    bool started() const { return UI() != nullptr; }
};

struct Shell : smoochquest::MainScreen {};

// The harness is declared before the shell, so it is built first and destroyed last, and the shell
// never outlives it.
struct Screens : ::testing::Test {
    pgtest::Harness h;
    std::shared_ptr<Shell> shell = std::make_shared<Shell>();
    Screens() {
        // Each sound lasts 5000 ms, longer than a test lets one play, so no looping restart gets
        // into the expected history.
        h.art(R"({"sounds": {"a_snd": {"duration": 5000}, "b_snd": {"duration": 5000}}})");
        // The mixer is shared by the whole process and would otherwise still list sounds from
        // earlier tests.
        pg::Mixer::instance().clearHistory();
    }
    std::vector<std::string> history() {
        std::vector<std::string> out;
        for (auto& r : pg::Mixer::instance().history()) out.push_back(r.what + " " + r.name + " " + std::to_string(int(r.positionMs)));
        return out;
    }
};

}  // namespace

TEST_F(Screens, AScreenStartsWhenItJoinsTheStageAndStopsEverythingWhenItLeaves) {
    auto a = std::make_shared<SoundScreen>("a_snd");
    EXPECT_FALSE(a->started());
    h.stage().addChild(a);
    EXPECT_TRUE(a->started());
    EXPECT_EQ(h.stage().focus(), a.get());
    // The test still holds the screen, so what it let go of can be examined after it has left.
    a->removeFromParent();
    EXPECT_FALSE(a->timer->isListening(pg::events::tick));
    EXPECT_FALSE(a->isListening(pg::events::leftStage));
    EXPECT_TRUE(kit::SoundManager::callBack().inGameSound().empty());
}

TEST_F(Screens, SwitchingStopsTheOldScreensSoundsBeforeTheNewOnesStart) {
    // The shell has to be on the stage first; screens added to it then join the stage, and start,
    // at once.
    h.stage().addChild(shell);
    shell->addScreen(std::make_shared<SoundScreen>("a_snd"));
    h.ms(1000);
    shell->addScreen(std::make_shared<SoundScreen>("b_snd"));
    h.ms(500);
    // The same sound on both sides of a switch: the old one must still be stopped at 500 and a new
    // one started at 0, instead of playing on.
    shell->addScreen(std::make_shared<SoundScreen>("b_snd"));
    h.ms(4000);
    EXPECT_EQ(history(), (std::vector<std::string>{"start a_snd 0", "stop a_snd 1000", "start b_snd 0", "stop b_snd 500",
                                                   "start b_snd 0"}));
    ASSERT_EQ(kit::SoundManager::callBack().inGameSound().size(), 1u);
    EXPECT_TRUE(kit::SoundManager::callBack().inGameSound()[0]->soundChannel()->playing());
    shell->removeFromParent();
}

TEST_F(Screens, AScreenMaySwitchFromItsOwnTimerAndOutlivesThatCall) {
    h.stage().addChild(shell);
    auto a = std::make_shared<SoundScreen>("a_snd");
    std::weak_ptr<SoundScreen> weakA = a;
    // Captures the test and not the screen. A shared pointer to the screen inside its own callback
    // would keep it alive for good, and weakA would never expire.
    a->onTick = [this] { shell->addScreen(std::make_shared<SoundScreen>("b_snd")); };
    // Moved, so that the test gives up its own reference and the shell alone decides how long the
    // screen lives.
    shell->addScreen(std::move(a));
    h.ms(150);
    EXPECT_EQ(shell->currentScreen()->name(), "b_snd");
    // The switch ran inside the old screen's tick(), so destroying it at once would pull the
    // object from under its own call.
    EXPECT_FALSE(weakA.expired()) << "kept until the next switch";
    shell->addScreen(std::make_shared<SoundScreen>("a_snd"));
    EXPECT_TRUE(weakA.expired());
    shell->removeFromParent();
}
