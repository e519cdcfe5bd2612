/*
 * Feeds pointer, key and window input through the harness into a stage of named boxes and buttons,
 * then compares the events and states that result. Hit testing picks the target, and presses,
 * hover, dragging and button looks all build on that choice. Events are logged as "type@name"
 * strings, so one comparison checks kind, target and order together, and an event that should not
 * have come shows up too. Within a test the steps build on each other: where the pointer stands
 * and what was moved earlier decide what the next step yields.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "harness.hpp"
#include "pg/display/button.hpp"
#include "pg/runtime/app.hpp"

using namespace pg;

namespace {

// The rectangle is drawn from the node's own origin, so x and y give its top left corner in the
// parent's coordinates. The fill is what gives the container an area to hit.
std::shared_ptr<Container> box(const std::string& name, double x, double y, double w, double h) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    c->drawing().fill(Path::rect(0, 0, w, h), 0xFFFF0000);
    c->setPosition(x, y);
    return c;
}

struct StageTest : ::testing::Test {
    pgtest::Harness h;
    pgtest::Recorder rec;
};

}  // namespace

TEST_F(StageTest, HitTestingTakesTheTopmostVisibleObjectThatTakesPresses) {
    auto under = box("under", 0, 0, 100, 100);
    auto over = box("over", 50, 50, 100, 100);
    h.stage().addChild(under);
    h.stage().addChild(over);
    struct Case { const char* what; Point p; const char* expect; };
    // The stage is recognised by its address because it has no name set here; a null target
    // becomes "none", which keeps a miss apart from the bare stage.
    auto name = [&](Point p) {
        Node* t = h.stage().targetAt(p);
        return t == &h.stage() ? std::string("stage") : t ? t->name() : std::string("none");
    };
    // The point lies in both boxes, 0..100 and 50..150, and the one added later is on top.
    EXPECT_EQ(name({60, 60}), "over");
    EXPECT_EQ(name({10, 10}), "under");
    EXPECT_EQ(name({300, 300}), "stage");
    EXPECT_EQ(name({-5, 10}), "none");          // outside the stage rectangle
    over->setVisible(false);
    EXPECT_EQ(name({60, 60}), "under");         // hidden objects take no presses
    over->setVisible(true);
    over->setTakesPresses(false);
    EXPECT_EQ(name({60, 60}), "under");         // passes through
    over->setTakesPresses(true);

    auto inner = box("inner", 0, 0, 20, 20);
    over->addChild(inner);
    // The inner box sits at the origin of its parent, so it covers 50..70 on the stage and wins
    // over the parent's own fill.
    EXPECT_EQ(name({55, 55}), "inner");
    // With its children shut out, the container does not become transparent: it takes the press in
    // their place.
    over->setChildrenTakePresses(false);
    EXPECT_EQ(name({55, 55}), "over");
    auto shape = std::make_shared<ShapeNode>();
    shape->drawing().fill(Path::rect(0, 0, 10, 10), 0xFF0000FF);
    // This is relative to the container at (50, 50), so the shape covers 350..360 on the stage,
    // well outside the container's own fill. The hit at (355, 355) can therefore only come from
    // the shape.
    shape->setPosition(300, 300);
    over->setChildrenTakePresses(true);
    over->addChild(shape);
    EXPECT_EQ(name({355, 355}), "over");        // a shape passes the pointer to its container
}

TEST_F(StageTest, ScaleModesMapTheWindow) {
    h.stage().setStageSize(800, 480);
    // Letterbox takes the smaller of 1000/800 and 480/480, so the scale is 1 and the 200 spare
    // pixels are split into two bars.
    h.stage().setWindowSize(1000, 480);
    h.stage().setScaleMode(ScaleMode::Letterbox);
    EXPECT_EQ(h.stage().windowToStage(100, 0), (Point{0, 0}));     // 100-pixel bars left and right
    EXPECT_EQ(h.stage().windowToStage(500, 240), (Point{400, 240}));
    h.stage().setScaleMode(ScaleMode::Stretch);
    // Stretch scales each axis alone: 1000 / 1.25 = 800 across and 480 / 1 = 480 down.
    EXPECT_EQ(h.stage().windowToStage(1000, 480), (Point{800, 480}));
    h.stage().setWindowSize(1600, 960);
    h.stage().setScaleMode(ScaleMode::Letterbox);
    // Both axes now give a scale of 2, so there are no bars and (800, 480) halves to (400, 240).
    EXPECT_EQ(h.stage().windowToStage(800, 480), (Point{400, 240}));
    h.stage().setScaleMode(ScaleMode::Actual);
    // Without scaling, the alignment alone decides the offset. Here the stage's corner lies on the
    // window's corner, so points map to themselves.
    h.stage().setAlign("TL");
    EXPECT_EQ(h.stage().windowToStage(10, 20), (Point{10, 20}));
}

TEST_F(StageTest, TapReleaseOutsideAndCancelAlwaysEndAPress) {
    auto a = box("a", 0, 0, 100, 100);
    auto b = box("b", 200, 0, 100, 100);
    h.stage().addChild(a);
    h.stage().addChild(b);
    // Both boxes listen for all five events, so the exact lists below also prove which ones were
    // not sent.
    for (auto t : {events::press, events::release, events::tap, events::releaseOutside, events::pressCancel}) {
        rec.watch(*a, t);
        rec.watch(*b, t);
    }
    ASSERT_TRUE(h.tap(*a));
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"press@a", "release@a", "tap@a"}));
    h.pressAt(50, 50);
    // The release goes to the box under the pointer, while the pressed box learns that its press
    // ended elsewhere. Neither gets a tap.
    h.releaseAt(250, 50);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"press@a", "release@b", "releaseOutside@a"}));
    h.pressAt(50, 50);
    // Deactivating ends the press with a cancel. The release after reactivation has no press to
    // finish, so it must bring neither a release nor a tap.
    App::get().deactivate();
    App::get().activate();
    h.releaseAt(50, 50);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"press@a", "pressCancel@a"}));
}

namespace {
// Over and out bubble, so one listener on the stage sees them all and logs their target; enter
// and leave do not, so each object logs its own (a bubbling one would show up twice).
struct HoverLog : Object {
    std::vector<std::string> seen;
    void on(Event& e) {
        // Built once and shared by every log. at() throws for a type that is not listed, so
        // listening for another event needs an entry here.
        static const std::map<std::string, std::string> shortName{
            {std::string(events::pointerOver), "over"}, {std::string(events::pointerOut), "out"},
            {std::string(events::pointerEnter), "enter"}, {std::string(events::pointerLeave), "leave"}};
        seen.push_back(shortName.at(e.type()) + "@" + static_cast<Node*>(e.target())->name());
    }
    // Hands over the entries and leaves the log empty, so each check sees only what came since the
    // one before.
    std::vector<std::string> take() { return std::exchange(seen, {}); }
};
}  // namespace

TEST_F(StageTest, PointerOverOutEnterAndLeaveFollowTheTreeAndLeaveOnlyTheWholeSubtree) {
    auto group = box("group", 0, 0, 300, 300);
    auto a = box("a", 10, 10, 100, 100);
    auto kid = box("kid", 20, 20, 30, 30);   // stage 30..60
    auto b = box("b", 150, 10, 100, 100);
    a->addChild(kid);
    group->addChild(a);
    group->addChild(b);
    h.stage().addChild(group);
    // The log writes node names, so the stage needs one to be recognised in the expected lists.
    h.stage().setName("stage");
    HoverLog log;
    h.stage().listen(events::pointerOver, Handler(&log, &HoverLog::on));
    h.stage().listen(events::pointerOut, Handler(&log, &HoverLog::on));
    for (Node* n : {static_cast<Node*>(&h.stage()), static_cast<Node*>(group.get()), static_cast<Node*>(a.get()),
                    static_cast<Node*>(kid.get()), static_cast<Node*>(b.get())}) {
        n->listen(events::pointerEnter, Handler(&log, &HoverLog::on));
        n->listen(events::pointerLeave, Handler(&log, &HoverLog::on));
    }
    using V = std::vector<std::string>;
    struct Step { const char* what; Point to; V expect; };
    // Within a step the order is out, leaves from the inside outwards, over, enters from the
    // outside inwards. Moving into a child sends out but no leave to the parent, as the pointer is
    // still within its subtree. From kid to group, both kid and a are left, but group is not
    // entered again because it was never left. Each step starts where the one before ended, so
    // they cannot be reordered.
    const Step steps[] = {
        {"onto a", {20, 20}, {"over@a", "enter@stage", "enter@group", "enter@a"}},
        {"within a", {25, 25}, {}},
        {"into a's child", {40, 40}, {"out@a", "over@kid", "enter@kid"}},
        {"back to a", {15, 15}, {"out@kid", "leave@kid", "over@a"}},
        {"to a sibling", {160, 20}, {"out@a", "leave@a", "over@b", "enter@b"}},
        {"into the sibling's child", {40, 40}, {"out@b", "leave@b", "over@kid", "enter@a", "enter@kid"}},
        {"out to the parent", {120, 200}, {"out@kid", "leave@kid", "leave@a", "over@group"}},
        {"to the bare stage", {500, 400}, {"out@group", "leave@group", "over@stage"}},
        {"off the stage", {900, 100}, {"out@stage", "leave@stage"}},
        {"back onto a", {20, 20}, {"over@a", "enter@stage", "enter@group", "enter@a"}},
    };
    for (const Step& s : steps) {
        h.moveTo(s.to.x, s.to.y);
        EXPECT_EQ(log.take(), s.expect) << s.what;
    }
}

TEST_F(StageTest, DragKeepsTheGrabOffsetAndItsLimits) {
    auto a = box("a", 100, 100, 50, 50);
    h.stage().addChild(a);
    // The grab point is (10, 20) inside the box, and this offset is kept: a pointer at (210, 220)
    // puts the box at (200, 200).
    h.pressAt(110, 120);
    a->beginDrag(false, Rect{0, 0, 300, 300});
    h.moveTo(210, 220);
    EXPECT_EQ((Point{a->x(), a->y()}), (Point{200, 200}));
    // Minus the offset this would be (780, 450), which the limits cut to (300, 300). They bound
    // the node's position, not its far edge, so the 50-wide box reaches 350.
    h.moveTo(790, 470);
    EXPECT_EQ((Point{a->x(), a->y()}), (Point{300, 300}));
    a->endDrag();
    // Once the drag has ended, pointer moves must leave the box where it was.
    h.moveTo(10, 10);
    EXPECT_EQ((Point{a->x(), a->y()}), (Point{300, 300}));
}

TEST_F(StageTest, KeysReachTheApplicationFirstAndAConsumedKeyGoesNoFurther) {
    std::vector<std::string> log;
    // Stands for a host that keeps one key to itself. It notes each key before deciding, so the
    // log shows that it was asked even when it lets the key pass.
    struct Consumer : Object {
        std::vector<std::string>* log;
        void on(Event& e) {
            log->push_back("host");
            if (e.keyCode == keys::back) {
                e.preventDefault();
                // A plain stop would not do: the game's listener sits on the same object, and only
                // the immediate form keeps the key from it as well as from the stage.
                e.stopImmediatePropagation();
            }
        }
    } host;
    host.log = &log;
    // Registered ahead of the game's listener on the same object, which puts it first in line.
    App::get().listen(events::keyDown, Handler(&host, &Consumer::on));
    App::get().listen(events::keyDown, Handler::token(&log, "game-app", [&](Event&) { log.push_back("game-app"); }));
    h.stage().listen(events::keyDown, Handler::token(&log, "game-stage", [&](Event&) { log.push_back("game-stage"); }));
    h.key(keys::back);
    EXPECT_EQ(log, (std::vector<std::string>{"host"}));
    log.clear();
    // This key is not consumed, so it runs the whole way: both application listeners in order of
    // registration, then the stage.
    h.key(keys::down);
    EXPECT_EQ(log, (std::vector<std::string>{"host", "game-app", "game-stage"}));
}

TEST_F(StageTest, ButtonIsTheTargetAndShowsItsLooks) {
    // The hit state has no fill. It only sets the area that takes presses, 80 by 40 against the
    // visible 40 by 20.
    h.art(R"({"symbols": {"Btn": {"button": {
        "up":   [{"rect": [0, 0, 40, 20], "fill": "#0000FF"}],
        "down": [{"rect": [0, 0, 40, 20], "fill": "#00FFFF"}],
        "hit":  [{"rect": [0, 0, 80, 40]}]}}}})");
    auto b = std::make_shared<Button>("Btn");
    b->setName("btn");
    h.stage().addChild(b);
    EXPECT_EQ(h.stage().targetAt({60, 30}), b.get());   // the hit area is larger than the look
    h.pressAt(10, 10);
    EXPECT_EQ(b->look(), Button::Look::Down);
    h.releaseAt(10, 10);
    // Only the end of the Down look is required; which look follows is left open, as the pointer
    // still rests on the button.
    EXPECT_NE(b->look(), Button::Look::Down);
}

namespace {
// Moves a node sideways when something is tapped, as a game moves its Next button on to the next
// place or brings another button up where the pointer stands.
struct Shift : Object {
    Shift(std::shared_ptr<Node> n, double by) : node(std::move(n)), dx(by) {}
    std::shared_ptr<Node> node;
    double dx;
    void on() { node->setX(node->x() + dx); }
};
}  // namespace

TEST_F(StageTest, HoverFollowsWhatATapMovesUnderOrFromUnderAStillPointer) {
    h.art(R"({"symbols": {"Btn": {"button": {
        "up":   [{"rect": [0, 0, 40, 20], "fill": "#0000FF"}],
        "over": [{"rect": [0, 0, 40, 20], "fill": "#00FF00"}]}}}})");
    auto under = std::make_shared<Button>("Btn");
    auto moved = std::make_shared<Button>("Btn");
    under->setName("under");
    moved->setName("moved");
    h.stage().addChild(under);
    // Both buttons sit at the same place and this one is added last, so it covers the other and
    // gets the first tap.
    h.stage().addChild(moved);
    // A shift of 200 takes the 40-wide button clear of the pointer at (10, 10), and -200 puts it
    // back exactly. Each button's tap triggers the move that hands the pointer to the other.
    Shift aside(moved, 200), back(moved, -200);
    moved->listen(events::tap, Handler(&aside, &Shift::on));
    under->listen(events::tap, Handler(&back, &Shift::on));
    HoverLog log;
    h.stage().listen(events::pointerOver, Handler(&log, &HoverLog::on));
    h.stage().listen(events::pointerOut, Handler(&log, &HoverLog::on));

    h.moveTo(10, 10);
    EXPECT_EQ(moved->look(), Button::Look::Over);
    // Throws away the events of the first approach, so the next check sees only what the tap
    // causes.
    log.take();
    // Pressed and released where the pointer already is, with no move afterwards, so the new hover
    // can only come from the stage looking again at what lies under it after the tap.
    h.pressAt(10, 10);
    h.releaseAt(10, 10);
    EXPECT_EQ(moved->look(), Button::Look::Up) << "the pointer is no longer over the moved button";
    EXPECT_EQ(under->look(), Button::Look::Over) << "but over the one its move uncovered";
    EXPECT_EQ(log.take(), (std::vector<std::string>{"out@moved", "over@under"}));

    // The same point now hits the uncovered button, whose tap brings the other back on top, so
    // hover has to switch in the other direction too.
    h.pressAt(10, 10);
    h.releaseAt(10, 10);
    EXPECT_EQ(moved->look(), Button::Look::Over) << "brought back under the pointer";
    EXPECT_EQ(under->look(), Button::Look::Up);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"out@under", "over@moved"}));
}
