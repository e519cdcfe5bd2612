// Redrawing only what changed must leave exactly the pixels of a whole redraw.
#include <gtest/gtest.h>

#include <functional>

#include "harness.hpp"
#include "pg/base/random.hpp"
#include "pg/display/image.hpp"
#include "pg/display/text_box.hpp"
#include "pg/raster/raster_canvas.hpp"

using namespace pg;

namespace {

// Stage and canvases share this size, so the pixel comparison covers the full frame.
constexpr int kW = 160, kH = 100;

// The first pixel where the two frames differ, as text ("" when they are the same).
std::string firstDifference(const PixelBuffer& a, const PixelBuffer& b) {
    // Goes row by row from the top, so the pixel reported is the leftmost one of the highest row
    // that differs.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d, %d): %08X drawn, %08X whole", x, y, a.at(x, y), b.at(x, y));
                return text;
            }
    return "";
}

// A small scene with one of every kind of thing that draws, changed at random.
struct Scene {
    // The stage and the objects on it. The random changes come from the seeded generator alone, so
    // a failing seed repeats the same steps.
    pgtest::Harness h{kW, kH};
    Random rng;
    std::vector<std::shared_ptr<Node>> nodes;
    std::vector<std::shared_ptr<Container>> boxes;
    std::shared_ptr<TextBox> text;
    std::shared_ptr<Image> image;
    std::shared_ptr<Node> masked, mask, glowing;

    explicit Scene(std::uint64_t seed) : rng(seed) {
        h.stage().setColor(0xFFF0E0E8);
        auto back = pgtest::filledRect(0, 0, kW, kH, 0xFFFFFFFF);   // opaque: the clear is skipped under it
        h.stage().addChild(back);
        // The boxes take nodes[0] to nodes[2] and the shapes below take nodes[3] to nodes[8]. The
        // "redraw shape" change picks by those positions, so new nodes belong after them.
        for (int i = 0; i < 3; ++i) {
            auto box = std::make_shared<Container>();
            box->setPosition(20 + 40 * i, 10 + 20 * i);
            h.stage().addChild(box);
            boxes.push_back(box);
            nodes.push_back(box);
        }
        for (int i = 0; i < 6; ++i) {
            auto shape = std::make_shared<ShapeNode>();
            // Partly transparent fills let what lies below show through, so a region redrawn
            // without its background, or drawn twice, gives other pixels.
            shape->drawing().fill(i % 2 ? Path::roundRect(0, 0, 24, 16, 5) : Path::rect(0, 0, 18, 12), colour(), 0.8);
            if (i % 3 == 0) shape->drawing().stroke(Path::rect(-2, -2, 22, 16), 1.5, colour());
            shape->setPosition(double(i * 7), double(i * 5));
            boxes[std::size_t(i) % boxes.size()]->addChild(shape);
            nodes.push_back(shape);
        }
        text = std::make_shared<TextBox>();
        text->setBox({0, 0, 70, 24});
        text->setText("Hello");
        text->setPosition(10, 60);
        boxes[0]->addChild(text);
        nodes.push_back(text);

        // The scene keeps the image itself as well as the node that shows it, so pixels can change
        // without any call on the node.
        image = std::make_shared<Image>(12, 10, false, 0xFF3366AA);
        auto pic = std::make_shared<Picture>(image);
        pic->setPosition(90, 40);
        boxes[1]->addChild(pic);
        nodes.push_back(pic);

        masked = pgtest::filledRect(40, 30, 50, 40, 0xFF20A040);
        mask = pgtest::filledRect(55, 35, 20, 20, 0xFF000000);
        // The mask is a node on the stage like the others, so it can be moved, hidden or removed
        // while "masked" still uses it.
        h.stage().addChild(masked);
        h.stage().addChild(mask);
        masked->setMask(mask);
        nodes.push_back(masked);
        nodes.push_back(mask);

        glowing = pgtest::filledRect(110, 20, 16, 16, 0xFFFFCC00);
        glowing->setGlow(GlowFilter{0xFFFF0000, 1, 8, 8, 2, false});
        boxes[2]->addChild(glowing);
        nodes.push_back(glowing);
    }

    // Random in the low 24 bits, with the top byte fixed at full opacity.
    Argb colour() { return 0xFF000000u | std::uint32_t(rng.below(0x1000000)); }
    // Gives values from -range/4 up to 3/4 of the range: for 160 that is -40 to just under 120, so
    // things also end up partly or fully outside the left and top edges.
    double coord(double range) {
        // Whole pixels half of the time: shapes moved so replay their recorded coverage.
        double v = rng.next() * range - range / 4;
        return rng.below(2) ? std::floor(v) : v;
    }
    // May return a node that is off the stage, since the list keeps removed nodes. Changing one of
    // those must not leave a mark on the picture.
    Node& any() { return *nodes[rng.below(nodes.size())]; }

    // One random change; returns what it did, for the failure message.
    std::string change() {
        // Each entry does one thing and reads the generator as it goes, so adding or reordering
        // entries changes what every seed produces.
        const std::vector<std::pair<const char*, std::function<void()>>> ops = {
            {"move", [&] { any().setPosition(coord(kW), coord(kH)); }},
            {"nudge", [&] { Node& n = any(); n.setX(n.x() + 1); }},
            {"rotate", [&] { any().setRotation(rng.next() * 360); }},
            {"scale", [&] { any().setScale(0.5 + rng.next()); }},
            {"alpha", [&] { any().setAlpha(rng.below(3) ? 1 : rng.next()); }},
            {"visibility", [&] { Node& n = any(); n.setVisible(!n.visible()); }},
            {"reparent", [&] {
                 auto& n = nodes[rng.below(nodes.size())];
                 auto& to = boxes[rng.below(boxes.size())];
                 // Containers are left where they are, because moving one into another could put a
                 // box inside itself. Other nodes may come back this way after "remove"; a removed
                 // box stays away for the rest of the seed.
                 if (n != to && !std::dynamic_pointer_cast<Container>(n)) to->addChildAt(n, rng.below(to->childCount() + 1));
             }},
            {"remove", [&] { any().removeFromParent(); }},
            {"restack", [&] {
                 auto& b = boxes[rng.below(boxes.size())];
                 if (b->childCount() > 1) b->setChildIndex(b->childAt(0).get(), b->childCount() - 1);
             }},
            {"redraw shape", [&] {
                 // Picks one of the six shapes, nodes[3] to nodes[8].
                 Node& n = *nodes[3 + rng.below(6)];
                 n.drawing().clear();
                 // coord(20) is at least -5 and coord(10) at least -3 after rounding down, so both
                 // sizes stay at 5 or more.
                 n.drawing().fill(Path::ellipse(0, 0, 10 + coord(20), 8 + coord(10)), colour());
             }},
            {"text", [&] { text->setText(rng.below(2) ? "Hi" : "Longer words"); }},
            {"text colour", [&] { text->setColor(colour()); }},
            {"pixels", [&] { image->fillRect({coord(12), coord(10), 4, 4}, colour()); }},
            {"glow", [&] {
                 // Takes an existing glow away or adds a new one, so the area a node covers both
                 // shrinks and grows beyond its own outline.
                 Node& n = any();
                 if (n.glow()) n.setGlow(std::nullopt);
                 else n.setGlow(GlowFilter{colour(), 1, 2 + coord(10), 2 + coord(10), 1.5, rng.below(4) == 0});
             }},
            {"move mask", [&] { mask->setPosition(coord(kW), coord(kH)); }},
            {"stage colour", [&] { h.stage().setColor(colour()); }},
        };
        auto& [name, op] = ops[rng.below(ops.size())];
        op();
        return name;
    }
};

}  // namespace

TEST(Damage, RandomChangesRedrawnInPartLeaveTheWholeRedrawsPixels) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Scene s(seed);
        // Lives as long as the seed's scene, so a region missed in one step stays wrong and is
        // found by the comparison.
        RasterCanvas kept(kW, kH);   // drawn in part, frame after frame, with its caches warm
        // The first drawing fills the canvas; from here on just the changes are added to it.
        s.h.stage().renderChanges(kept);
        std::string done;
        for (int step = 0; step < 200; ++step) {
            // k starts at 0, 1 or 2 and the loop runs down through 0, which makes one to three
            // changes per redraw, so overlapping changes also have to combine correctly.
            for (int k = int(s.rng.below(3)); k >= 0; --k) done += s.change() + " ";
            s.h.stage().renderChanges(kept);
            // A new canvas each step, so the reference picture inherits neither pixels nor canvas
            // caches from earlier frames.
            RasterCanvas whole(kW, kH);
            s.h.stage().renderTo(whole);
            std::string diff = firstDifference(kept.pixels(), whole.pixels());
            // Stops at the first difference, since later steps would build on a picture already
            // wrong. The list of changes covers just the latest step.
            ASSERT_EQ(diff, "") << "seed " << seed << ", step " << step << " after: " << done;
            done.clear();
        }
    }
}

// A whole redraw that repeats the last is kept and replayed while nothing changes; each of these
// changes must show in both kinds of redraw on a stage drawn before.
TEST(Damage, WholeRedrawsFollowChangesMadeBetweenThem) {
    struct Case {
        const char* name;
        // The nodes are passed as references to the test's own pointers, so a case can give up the
        // last owner and destroy the node.
        std::function<void(Stage&, std::shared_ptr<Node>&, std::shared_ptr<Node>&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Stage&, auto&, auto&) {}},
        {"move", [](Stage&, auto& masked, auto&) { masked->setX(30); }},
        {"remove", [](Stage&, auto& masked, auto&) { masked->removeFromParent(); }},
        {"drop the masked node", [](Stage&, auto& masked, auto&) {
             masked->removeFromParent();
             masked.reset();   // its mask is drawn again
         }},
        {"move the mask", [](Stage&, auto&, auto& mask) { mask->setPosition(30, 40); }},
        {"window size", [](Stage& stage, auto&, auto&) { stage.setWindowSize(kW / 2, kH / 2); }},
    };
    for (const Case& c : cases) {
        pgtest::Harness h{kW, kH};
        Stage& stage = h.stage();
        std::shared_ptr<Node> masked = pgtest::filledRect(10, 10, 80, 60, 0xFF20A040);
        std::shared_ptr<Node> mask = pgtest::filledRect(20, 20, 30, 30, 0xFF0000FF);
        stage.addChild(masked);
        stage.addChild(mask);
        masked->setMask(mask);
        // One canvas for each kind of redraw, both filled before the change so that each has an
        // older picture to go wrong from.
        RasterCanvas kept(kW, kH), whole(kW, kH);
        stage.renderChanges(kept);
        stage.renderTo(whole);
        stage.renderTo(whole);   // the same again: now kept for replay
        c.change(stage, masked, mask);
        // Both redraws under test come before redrawAll() below. The other way round, everything
        // would count as changed and a missed change could not show.
        stage.renderChanges(kept);
        stage.renderTo(whole);
        RasterCanvas fresh(kW, kH);   // every node walked: no earlier redraw to go by
        // Marks the full stage as changed, so the partial redraw that follows fills the empty
        // canvas and gives the picture to compare with.
        stage.redrawAll();
        stage.renderChanges(fresh);
        // Two separate checks that both run, so a failure tells which kind of redraw missed the
        // change.
        EXPECT_EQ(firstDifference(whole.pixels(), fresh.pixels()), "") << c.name << ": whole redraw";
        EXPECT_EQ(firstDifference(kept.pixels(), fresh.pixels()), "") << c.name << ": redraw of what changed";
    }
}
