/*
 * Checks that two nodes overlap when pixels they really draw meet, whatever their bounds say. One
 * test runs a table of pairs in both directions, and another changes a scene step by step to see
 * that whatever is kept between calls follows. A third asks about a glowing ring in changing
 * order, and the last counts heap allocations once the test is warm. For that count the global new
 * and delete are replaced for the whole program, with counting switched on just around the
 * measured calls.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "harness.hpp"
#include "pg/display/art.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/stage.hpp"
#include "pg/raster/canvas.hpp"

// Counts the allocations made while counting is on: games run the pixel overlap test every
// frame, and once warm it must not allocate. Every plain form of new and delete is replaced, so
// that each block is freed by the match of what made it (a sanitizer's forms would not pair with
// these).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Atomic because the replaced operators serve whichever thread allocates, not just the test's own.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* counted(std::size_t n) noexcept {
    if (counting) ++allocations;
    // malloc may return null for a size of 0, but a successful new must return a real pointer, so
    // at least one byte is asked for.
    return std::malloc(n ? n : 1);
}
// The plain forms of new must throw on failure and not return null; the nothrow forms call
// counted() directly.
void* countedOrThrow(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Replacements for the global operators have to stand outside any namespace.
void* operator new(std::size_t n) { return countedOrThrow(n); }
void* operator new[](std::size_t n) { return countedOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace pg;

namespace {

// The colour's own alpha and the separate alpha are both open to the caller, so a case can make a
// shape faint or clear either way.
std::shared_ptr<Container> shape(Path p, Argb color = 0xFF000000, double alpha = 1) {
    auto c = std::make_shared<Container>();
    c->drawing().fill(std::move(p), color, alpha);
    return c;
}

std::shared_ptr<Container> square(double x, double y, double size, Argb color = 0xFF000000) {
    return pgtest::filledRect(x, y, size, size, color);
}

// A bar from the origin down to the right, whose bounds are a square it mostly leaves empty.
std::shared_ptr<Container> diagonalBar() {
    auto bar = pgtest::filledRect(0, 0, 100, 6);
    // Turned by 45 degrees, the bar covers points whose y exceeds x by 0 to about 8.5. The square
    // at (0, 60) has y at least 52 above x and is missed, though it lies within the bounds; the
    // one at (30, 30) lies across the band.
    bar->setRotation(45);
    return bar;
}

TEST(PixelOverlap, DrawnPixelsDecideWhereTheBoundsMeet) {
    struct Pair {
        std::shared_ptr<Node> a, b;
    };
    struct Case {
        const char* name;
        // The stage is passed in for a case that must hang a node under a parent of its own; the
        // other cases leave placing to the loop.
        std::function<Pair(Stage&)> make;
        bool expect;
    };
    // Edges are judged by whole pixels. Squares meeting at x = 10 use columns 0..9 and 10..19 and
    // share none, while edges at 10.5 and 10.3 both cover part of column 10. An alpha of 0.02 is
    // about 5 of 255, which is still drawn.
    const Case cases[] = {
        {"disjoint", [](Stage&) { return Pair{square(0, 0, 10), square(30, 0, 10)}; }, false},
        {"bounds touching along an edge", [](Stage&) { return Pair{square(0, 0, 10), square(10, 0, 10)}; }, false},
        {"edges sharing a partly covered pixel",
         [](Stage&) { return Pair{pgtest::filledRect(0, 0, 10.5, 10), pgtest::filledRect(10.3, 0, 10, 10)}; }, true},
        {"ring around a dot inside its hole",
         [](Stage&) {
             auto ring = std::make_shared<Container>();
             Path p = Path::ellipse(50, 50, 40, 40);
             Path hole = Path::ellipse(50, 50, 30, 30);
             // Two contours in one fill leave the inner disc empty. The dot's corners are about 7
             // from the centre, well within the hole's radius of 30.
             p.contours.push_back(hole.contours[0]);
             ring->drawing().fill(std::move(p), 0xFF000000);
             return Pair{ring, square(45, 45, 10)};
         },
         false},
        {"faint alpha still counts",
         [](Stage&) { return Pair{square(0, 0, 10), shape(Path::rect(5, 5, 10, 10), 0xFF000000, 0.02)}; }, true},
        {"zero alpha is not drawn",
         [](Stage&) {
             auto b = square(5, 5, 10);
             b->setAlpha(0);
             return Pair{square(0, 0, 10), b};
         },
         false},
        {"transparent colour is not drawn", [](Stage&) { return Pair{square(0, 0, 10), square(5, 5, 10, 0x00FFFFFF)}; },
         false},
        {"rotated bar misses the corner of its bounds",
         [](Stage&) { return Pair{diagonalBar(), square(0, 60, 8)}; }, false},
        {"rotated bar crosses a square on its diagonal",
         [](Stage&) { return Pair{diagonalBar(), square(30, 30, 8)}; }, true},
        {"scaled up, it reaches",
         [](Stage&) {
             auto a = square(0, 0, 10);
             // Scaled by 3 the square reaches 30 and passes the other's start at 25; unscaled it
             // would end at 10.
             a->setScale(3);
             return Pair{a, square(25, 25, 10)};
         },
         true},
        {"a hidden child is not drawn",
         [](Stage&) {
             auto a = square(0, 0, 10);
             // The probe at 22..26 lies over this child and clear of the parent's own square, so a
             // hit could come from the hidden child alone.
             auto far = square(20, 0, 10);
             far->setVisible(false);
             a->addChild(far);
             return Pair{a, square(22, 0, 4)};
         },
         false},
        {"hidden itself, nothing is drawn",
         [](Stage&) {
             auto a = square(0, 0, 10);
             a->setVisible(false);
             return Pair{a, square(5, 5, 10)};
         },
         false},
        {"a hidden ancestor does not count",
         [](Stage& s) {
             auto parent = std::make_shared<Container>();
             // Visibility counts from the tested node downwards: its own flag and its children's
             // matter, its parent's does not.
             parent->setVisible(false);
             s.addChild(parent);
             auto a = square(0, 0, 10);
             parent->addChild(a);
             return Pair{a, square(5, 5, 10)};
         },
         true},
    };
    for (const Case& c : cases) {
        // A new harness for each case keeps nodes of earlier cases off the stage.
        pgtest::Harness h;
        Pair p = c.make(h.stage());
        // A node that make() has already given a parent stays there, or the hidden ancestor would
        // be lost.
        for (auto& n : {p.a, p.b})
            if (!n->parent()) h.stage().addChild(n);
        EXPECT_EQ(p.a->overlapsPixels(*p.b), c.expect) << c.name;
        EXPECT_EQ(p.b->overlapsPixels(*p.a), c.expect) << c.name << ", the other way";
        // Asked again unchanged, the answer stays.
        EXPECT_EQ(p.a->overlapsPixels(*p.b), c.expect) << c.name << ", again";
    }
}

// What the test keeps of an object from one call to the next must follow every change that
// moves or redraws it.
TEST(PixelOverlap, KeptPixelsFollowEveryChange) {
    pgtest::Harness h;
    // The first square, 0..40, is listed for frame 1 alone, while the second, 60..100, is there in
    // both frames. Between them lies a gap at 40..60 where the pointer can miss.
    auto lib = ArtLibrary::parse(R"({"symbols": {"Zone": {"frames": 2, "children": [
        {"shapes": [{"rect": [0, 0, 40, 40], "fill": "#FFFFFF"}], "frames": [1, 1]},
        {"shapes": [{"rect": [60, 0, 40, 40], "fill": "#FFFFFF"}]}]}}})",
                                 "zone.json");
    auto zone = std::make_shared<Clip>(lib->symbol("Zone"));
    // Stopped, the clip changes frame when a step tells it to and not by itself.
    zone->stop();
    h.stage().addChild(zone);
    auto holder = std::make_shared<Container>();
    h.stage().addChild(holder);
    auto pointer = std::make_shared<Container>();
    holder->addChild(pointer);
    auto dot = square(0, 0, 6);
    pointer->addChild(dot);
    pointer->setPosition(10, 10);

    auto masked = square(0, 0, 6);
    // The mask has a parent of its own, so it can be moved without touching the masked object or
    // its parents.
    auto maskHolder = std::make_shared<Container>();
    auto mask = square(0, 0, 20);
    maskHolder->addChild(mask);
    h.stage().addChild(maskHolder);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool expect;
    };
    // The steps build on each other and must keep this order. Pointer x 45 and holder x 35 both
    // put the dot at 45..51, inside the gap. The replaced drawing lies at 40..46 on both axes,
    // just past the first square's corner.
    const Step steps[] = {
        {"on the first square", [] {}, true},
        {"moved off it", [&] { pointer->setPosition(45, 10); }, false},
        {"moved back", [&] { pointer->setPosition(10, 10); }, true},
        {"its parent moved", [&] { holder->setX(35); }, false},
        {"its parent moved back", [&] { holder->setX(0); }, true},
        {"its child hidden", [&] { dot->setVisible(false); }, false},
        {"its child shown", [&] { dot->setVisible(true); }, true},
        {"its child removed", [&] { pointer->removeChild(dot.get()); }, false},
        {"its child added again", [&] { pointer->addChild(dot); }, true},
        {"the zone's frame without the first square", [&] { zone->showFrame(2); }, false},
        {"the zone's frame with it", [&] { zone->showFrame(1); }, true},
        {"its drawing replaced",
         [&] {
             dot->drawing().clear();
             dot->drawing().fill(Path::rect(30, 30, 6, 6), 0xFF000000);
         },
         false},
        {"a new pointer in place of the old one",
         [&] {
             holder->removeChild(pointer.get());
             // The lambdas hold the variable by reference, so the check below asks the new object;
             // what was kept for the old one must not answer for it.
             pointer = std::make_shared<Container>();
             pointer->addChild(square(0, 0, 6));
             pointer->setPosition(10, 10);
             holder->addChild(pointer);
         },
         true},
        {"masked where the mask covers",
         [&] {
             holder->removeChild(pointer.get());
             pointer = std::make_shared<Container>();
             pointer->addChild(masked);
             // The mask covers 0..20 on the stage and the pointer 10..16. With the mask's parent
             // at 200 they no longer meet and nothing of the pointer is drawn.
             pointer->setMask(mask);
             pointer->setPosition(10, 10);
             holder->addChild(pointer);
         },
         true},
        {"the mask's parent moved away", [&] { maskHolder->setX(200); }, false},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(pointer->overlapsPixels(*zone), s.expect) << s.what;
    }
}

// A glow is made from what its layer holds, so the answer must not depend on which areas of the
// glowing object earlier tests drew.
TEST(PixelOverlap, AGlowingObjectAnswersAlikeWhateverWasAskedBefore) {
    pgtest::Harness h;
    auto ring = std::make_shared<Container>();
    Path p = Path::ellipse(50, 50, 40, 40);
    p.contours.push_back(Path::ellipse(50, 50, 30, 30).contours[0]);
    ring->drawing().fill(std::move(p), 0xFF000000);
    ring->setGlow(GlowFilter{0xFFFF0000, 1, 8, 8, 2, false});
    h.stage().addChild(ring);
    auto probe = square(0, 0, 4);
    h.stage().addChild(probe);
    // At x 23 the probe is inside the hole, 3 pixels from the ring's inner edge at 20; at x 48 it
    // is in the middle.
    auto ask = [&](double x) {
        probe->setPosition(x, 48);
        return probe->overlapsPixels(*ring);
    };
    // The two are asked in this order, edge then centre. The later calls ask for the edge after
    // the centre and the centre after the edge, and require the same answers without fixing what
    // they are.
    const bool nearEdge = ask(23), centre = ask(48);
    EXPECT_EQ(ask(23), nearEdge);
    EXPECT_EQ(ask(48), centre);
    EXPECT_EQ(ask(23), nearEdge);
}

TEST(PixelOverlap, RepeatedTestsAllocateNothing) {
    pgtest::Harness h;
    auto zone = shape(Path::roundRect(0, 0, 300, 90, 10));
    zone->setPosition(100, 100);
    h.stage().addChild(zone);
    auto pointer = std::make_shared<Container>();
    pointer->drawing().stroke(Path::ellipse(0, 0, 12, 12), 3, 0xFFFFFFFF);
    pointer->drawing().fill(Path::ellipse(0, 0, 3, 3), 0xFFFFFFFF);
    h.stage().addChild(pointer);
    auto round = [&](bool moving) {
        for (int i = 0; i < 40; ++i) {
            // The remainders 8 and 5 have no common factor, so 40 steps visit all 40 positions
            // once. The warming round has therefore seen each position that the counted round
            // uses.
            if (moving) pointer->setPosition(150 + i % 8, 140 + i % 5);
            EXPECT_TRUE(pointer->overlapsPixels(*zone));
        }
    };
    for (bool moving : {false, true}) {
        pointer->setPosition(150, 140);
        round(moving);   // grows what is kept to size
        allocations = 0;
        counting = true;
        round(moving);
        // Switched off before the check, so that reporting a failure is not counted.
        counting = false;
        EXPECT_EQ(allocations, 0) << (moving ? "moving" : "resting");
    }
}

}  // namespace
