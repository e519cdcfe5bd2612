/*
 * Drives clips through the harness's stage and checks the order of their frame scripts, the life
 * of their timeline children and what jumps and steps do. Clips built from a small piece of art
 * append a line to a shared trace when a script runs, and the tests compare the whole trace, so a
 * missing, extra or misplaced script shows. Putting a clip on the stage leaves its first script
 * pending until the scripts are flushed or a tick runs. Jumps and steps on a clip on the stage run
 * the script of the frame they reach at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "harness.hpp"
#include "pg/base/log.hpp"

using namespace pg;

namespace {

// Script runs in order, as "name:frame" for child clips and "P:frame" for the parent. It is global
// because the clip classes are created by the library and have no link to the test, so the fixture
// clears it each time.
std::vector<std::string> trace;

// The Parent timeline has one child of each kind: "a" on all four frames, "b" on frames 2 and 3
// only, a nameless rectangle on 1 and 2, and "mover", which slides to x = 30 at frame 4.
const char* kArt = R"({
  "symbols": {
    "Child":  {"frames": 3, "children": [{"rect": [0, 0, 10, 10], "fill": "#00FF00"}]},
    "Single": {"frames": 1},
    "Parent": {"frames": 4, "labels": {"two": 2, "four": 4},
               "children": [
                 {"symbol": "Child", "name": "a"},
                 {"symbol": "Child", "name": "b", "frames": [2, 3]},
                 {"rect": [0, 0, 50, 50], "fill": "#FF0000", "frames": [1, 2]},
                 {"symbol": "Child", "name": "mover", "x": 0, "keys": [{"frame": 4, "x": 30, "tween": true}]}
               ]}
  }
})";

struct ChildClip : Clip {
    ChildClip() : Clip("Child") {
        // The name is read when the script runs, not here, so a name given after construction
        // still appears in the trace. The frame number is copied because the loop variable is gone
        // by then.
        for (int f = 1; f <= 3; ++f) onFrame(f, [this, f] { trace.push_back(name() + ":" + std::to_string(f)); });
    }
};

struct ParentClip : Clip {
    bool childrenAtConstruction = false;
    ParentClip() : Clip("Parent") {
        // Records whether the symbol's children already exist while the subclass constructor runs,
        // so such a constructor can look them up.
        childrenAtConstruction = child("a") != nullptr;
        for (int f = 1; f <= 4; ++f) onFrame(f, [f] { trace.push_back("P:" + std::to_string(f)); });
    }
};

struct ClipTest : ::testing::Test {
    pgtest::Harness h;
    // The art has to be in place before a test constructs a clip by symbol name. Registering the
    // classes makes the timeline create ChildClip objects for "Child", which is why "a", "b" and
    // "mover" write to the trace.
    ClipTest() {
        trace.clear();
        h.art(kArt);
        Domain::host().defineClass<ChildClip>("Child");
        Domain::host().defineClass<ParentClip>("Parent");
    }
    // The host domain outlives the fixture, so the classes are taken out again and cannot affect
    // later tests.
    ~ClipTest() override {
        Domain::host().defineClass("Child", nullptr);
        Domain::host().defineClass("Parent", nullptr);
    }
    // Returns the parent at frame 1 with its first scripts still pending, so a test can act before
    // they run.
    std::shared_ptr<ParentClip> parentOnStage() {
        auto p = std::make_shared<ParentClip>();
        h.stage().addChild(p);
        return p;
    }
};

}  // namespace

TEST_F(ClipTest, ArrivalUpdatesChildrenThenRunsOwnScriptThenNewChildrenFirstScripts) {
    auto p = parentOnStage();
    EXPECT_TRUE(p->childrenAtConstruction);
    h.runtime().flushScripts();
    EXPECT_EQ(trace, (std::vector<std::string>{"P:1", "a:1", "mover:1"}));

    trace.clear();
    h.frames(1);   // the parent first (b is new), then the older children advance; b does not
    EXPECT_EQ(trace, (std::vector<std::string>{"P:2", "b:1", "a:2", "mover:2"}));
    auto b = p->get<Clip>("b");
    ASSERT_TRUE(b);

    h.frames(1);
    EXPECT_EQ(p->get<Clip>("b"), b);   // its span continues: same object
    // b was created at its frame 1 when the parent reached 2, so one tick later it is at 2 while
    // the parent is at 3.
    EXPECT_EQ(b->frame(), 2);
    h.frames(1);
    EXPECT_EQ(p->child("b"), nullptr);   // span ended at 3
    EXPECT_DOUBLE_EQ(p->child("mover")->x(), 30);   // the keyed motion reached its end key
    h.frames(1);                          // wraps to 1
    EXPECT_EQ(p->frame(), 1);
    h.frames(1);
    // The old b is still held by this test, so the new object cannot have the same address and the
    // comparison is reliable.
    EXPECT_NE(p->get<Clip>("b"), b);      // a new span: a fresh object at its frame 1
    EXPECT_EQ(p->get<Clip>("b")->frame(), 1);
}

TEST_F(ClipTest, AJumpOnANewClipDropsItsPendingScriptAndAJumpToTheCurrentFrameDoesNothing) {
    auto p = parentOnStage();
    // The jump runs a:3 at once and discards the waiting a:1. The parent and "mover" keep theirs,
    // as the next trace shows.
    p->get<Clip>("a")->showFrame(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:3"}));
    p->showFrame(1);   // already there: nothing, the pending script still runs once
    h.runtime().flushScripts();
    EXPECT_EQ(trace, (std::vector<std::string>{"a:3", "P:1", "mover:1"}));
    // A second flush finds nothing left: a pending script is used up when it runs.
    h.runtime().flushScripts();
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(ClipTest, PlayingWrapsAndRerunsFrameOneStoppedAndSingleFrameClipsNeverRerun) {
    auto c = std::make_shared<ChildClip>();
    c->setName("c");
    h.stage().addChild(c);
    // Four ticks give five entries, since the first script is run as well: 1 on arrival, then 2,
    // 3, the wrap to 1, and 2.
    h.frames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"c:1", "c:2", "c:3", "c:1", "c:2"}));

    trace.clear();
    c->stop();
    h.frames(3);
    EXPECT_TRUE(trace.empty());

    auto single = std::make_shared<Clip>("Single");
    int runs = 0;
    single->onFrame(1, [&] { ++runs; });
    h.stage().addChild(single);
    // With a single frame there is nowhere to move to, so five ticks do not count as arriving at
    // frame 1 again.
    h.frames(5);
    EXPECT_EQ(runs, 1);
}

// A clip that shows the same children on every frame and has no script only counts its frames;
// a script added later still runs on arriving at its frame, and the count goes on.
TEST_F(ClipTest, StillClipsCountTheirFramesAndRunScriptsAddedLater) {
    // Built directly as a plain Clip, so it has none of the scripts of the class registered for
    // "Child".
    auto still = std::make_shared<Clip>("Child");
    h.stage().addChild(still);
    const auto shape = still->childAt(0);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        h.frames(1);
        seen.push_back(still->frame());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
    still->onFrame(3, [] { trace.push_back("still:3"); });
    // The clip stands at 2, so these two ticks reach 3, where the new script runs, and wrap to 1.
    h.frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"still:3"}));
    EXPECT_EQ(still->frame(), 1);
    EXPECT_EQ(still->childAt(0), shape);
    EXPECT_EQ(still->childCount(), 1u);
}

TEST_F(ClipTest, StepsStopAtBothEndsAndPlayFromRunsTheFrameAndPlaysOn) {
    auto c = std::make_shared<ChildClip>();   // three frames
    c->setName("c");
    h.stage().addChild(c);
    h.runtime().flushScripts();
    trace.clear();
    using V = std::vector<std::string>;
    struct Step { const char* what; std::function<void()> act; int frame; bool playing; V scripts; };
    // One clip goes through all rows, so each row starts where the one before ended and the order
    // matters. A script is expected only when the frame really changes: playFrom(99) is held to
    // the last frame, 3, where the clip already stands, so it starts playing without running
    // anything.
    const Step steps[] = {
        {"step forward", [&] { c->stepForward(); }, 2, false, {"c:2"}},
        {"a tick while stopped", [&] { h.frames(1); }, 2, false, {}},
        {"step forward to the last", [&] { c->stepForward(); }, 3, false, {"c:3"}},
        {"step forward at the last", [&] { c->stepForward(); }, 3, false, {}},
        {"step back", [&] { c->stepBack(); }, 2, false, {"c:2"}},
        {"step back to the first", [&] { c->stepBack(); }, 1, false, {"c:1"}},
        {"step back at the first", [&] { c->stepBack(); }, 1, false, {}},
        {"play from the last", [&] { c->playFrom(3); }, 3, true, {"c:3"}},
        {"a tick wraps", [&] { h.frames(1); }, 1, true, {"c:1"}},
        {"play from where it stands", [&] { c->stop(); c->playFrom(1); }, 1, true, {}},
        {"a tick plays on", [&] { h.frames(1); }, 2, true, {"c:2"}},
        {"step forward stops a playing clip", [&] { c->stepForward(); }, 3, false, {"c:3"}},
        {"play from beyond the end", [&] { c->playFrom(99); }, 3, true, {}},
        {"step back stops a playing clip", [&] { c->stepBack(); h.frames(2); }, 2, false, {"c:2"}},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(c->frame(), s.frame) << s.what;
        EXPECT_EQ(c->playing(), s.playing) << s.what;
        // Takes the trace and leaves it empty for the next row.
        EXPECT_EQ(std::exchange(trace, {}), s.scripts) << s.what;
    }
}

TEST_F(ClipTest, LabelsAndUnknownLabels) {
    auto p = parentOnStage();
    h.runtime().flushScripts();
    p->showFrame("four");
    EXPECT_EQ(p->frame(), 4);
    EXPECT_EQ(p->label(), "four");
    trace.clear();
    // Going from 4 back to 2 starts a new span for "b", so its first script runs right after the
    // parent's, with no flush needed.
    p->playFrom("two");                    // arrives (b is new), runs the frame and plays on
    EXPECT_EQ(trace, (std::vector<std::string>{"P:2", "b:1"}));
    EXPECT_TRUE(p->playing());
    h.frames(1);
    EXPECT_EQ(p->frame(), 3);
    EXPECT_EQ(p->label(), "two");          // nearest label at or before
    EXPECT_EQ(p->frameLabel(), "");
    trace.clear();
    log::clearRecent();
    // An unknown label leaves the clip on its frame and runs no script; the only sign is a log
    // line that contains the name.
    p->showFrame("nowhere");
    EXPECT_EQ(p->frame(), 3);
    EXPECT_TRUE(trace.empty());
    bool logged = false;
    for (auto& l : log::recent()) logged = logged || l.find("nowhere") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ClipTest, CodeAddedChildrenSurviveAndCodeSetPropertiesStay) {
    auto p = parentOnStage();
    auto mine = std::make_shared<Node>();
    p->addChild(mine);
    auto mover = p->child("mover");
    // Setting x from code takes the property away from the timeline: after three ticks the parent
    // is at frame 4, whose key would have put "mover" at 30.
    mover->setX(500);
    h.frames(3);
    EXPECT_EQ(mine->parent(), p.get());
    EXPECT_DOUBLE_EQ(mover->x(), 500);
    EXPECT_EQ(p->child("mover"), mover);
    // Timeline children keep their depth below the code-added one.
    EXPECT_EQ(p->indexOf(mine.get()), int(p->childCount()) - 1);
}

TEST_F(ClipTest, HiddenClipsAdvanceAndClipsOffTheStageDoNot) {
    auto hidden = std::make_shared<ChildClip>();
    hidden->setVisible(false);
    h.stage().addChild(hidden);
    auto off = std::make_shared<ChildClip>();
    h.frames(2);
    EXPECT_EQ(hidden->frame(), 3);
    EXPECT_EQ(off->frame(), 1);
}

// The tick goes over the children a container had when its turn came: a script that removes
// a later sibling, adds one, or removes its own clip changes what the next tick sees, and the
// clip removed inside its own script stays valid while its own children advance.
TEST_F(ClipTest, ScriptsChangingTheChildrenMidTickLeaveThatTickOnTheListItStartedWith) {
    auto box = std::make_shared<Container>();
    h.stage().addChild(box);
    // Returns a raw pointer on purpose, leaving the container as the owner, so that removing a
    // clip can really free it.
    auto clip = [&](const char* name, Container& into) {
        auto c = std::make_shared<ChildClip>();
        c->setName(name);
        into.addChild(c);
        return c.get();
    };
    Clip* a = clip("a", *box);
    Clip* b = clip("b", *box);
    clip("c", *box);
    clip("g", *a);   // a's own child
    std::weak_ptr<Emitter> aAlive = a->shared_from_this();
    // This replaces the frame 2 script ChildClip set for itself, so "a:2" appears once. It
    // captures a as a raw pointer; a shared one stored inside the clip's own script would keep the
    // clip alive and the expiry check would fail.
    a->onFrame(2, [&, a, b] {
        trace.push_back("a:2");
        box->removeChild(a);
        box->removeChild(b);
        clip("d", *box);
        // Moves d from the last place to the first, ahead of c. A walk that used live positions
        // could now skip c or advance d too early.
        box->setChildIndex(box->childAt(box->childCount() - 1).get(), 0);
    });
    trace.clear();
    h.frames(1);
    EXPECT_TRUE(aAlive.expired());
    // Frame 1 runs for all at the first tick, then the walk: b is gone, d waits its turn.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:1", "b:1", "c:1", "g:1", "a:2", "g:2", "c:2", "d:1"}));
    trace.clear();
    // The next tick sees the new list: d comes before c, and a, b and g are gone.
    h.frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"d:2", "c:3"}));
}

TEST_F(ClipTest, NewChildrenComeFromTheClipsOwnDomainWhoeverMovesIt) {
    Domain module("m", &Domain::host());
    auto moduleArt = ArtLibrary::parse(R"({"symbols": {
        "Only": {"frames": 1},
        "Owner": {"frames": 2, "children": [{"symbol": "Only", "name": "late", "frames": 2}]}}})", "m.json");
    module.setArt(moduleArt);
    std::shared_ptr<Clip> owner;
    {
        // Makes the module the current domain while the clip is constructed, which is how "Owner"
        // is found in the module's art.
        Domain::Scope s(module);
        owner = std::make_shared<Clip>("Owner");
    }
    owner->showFrame(2);   // moved from host code: the host's art has no "Only"
    ASSERT_TRUE(owner->child("late"));
    // Comparing the definition's address shows that the child came from this very art and not from
    // another symbol of that name.
    EXPECT_EQ(std::dynamic_pointer_cast<Clip>(owner->child("late"))->symbolDef(), moduleArt->symbol("Only"));
    module.teardown();
}

TEST_F(ClipTest, ChangingOneInstancesDrawingLeavesTheOtherInstancesAndTheArtAlone) {
    auto first = std::make_shared<Clip>("Child");
    auto second = std::make_shared<Clip>("Child");
    // Both clips start from the drawing the art defines. Adding to one and clearing the other must
    // each work on a separate copy: the first ends with two items, the second with none, and a
    // clip made afterwards still has the single green rectangle.
    first->childAt(0)->drawing().fill(Path::rect(0, 0, 3, 3), 0xFFFF0000);
    second->childAt(0)->drawing().clear();
    EXPECT_EQ(first->childAt(0)->drawing().items().size(), 2u);
    EXPECT_TRUE(second->childAt(0)->drawing().empty());
    auto third = std::make_shared<Clip>("Child");
    ASSERT_EQ(third->childAt(0)->drawing().items().size(), 1u);
    EXPECT_EQ(third->childAt(0)->drawing().items()[0].color, 0xFF00FF00u);
}
