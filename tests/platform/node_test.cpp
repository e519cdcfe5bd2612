/*
 * Checks the display tree: coordinates, child order, overlap, lookup, stage events, masks and
 * drawing into an image. Nodes are built by hand, put on a harness stage where the answer depends
 * on it, and compared with values worked out from their positions and scales. Child order is
 * instead compared with a plain vector that gets the same changes. Masks are tested twice, once
 * through the pixels of a rendered canvas and once through the node that a press would reach,
 * because both must follow the same rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "harness.hpp"
#include "pg/display/button.hpp"
#include "pg/display/image.hpp"
#include "pg/raster/raster_canvas.hpp"

using namespace pg;

namespace {
std::shared_ptr<Container> square(double x, double y, double size) { return pgtest::filledRect(x, y, size, size); }
}  // namespace

TEST(Node, BoundsAndCoordinatesThroughNestedTransforms) {
    pgtest::Harness h;
    auto outer = square(100, 50, 10);
    outer->setScale(2);
    auto inner = square(10, 0, 10);
    outer->addChild(inner);
    h.stage().addChild(outer);
    // The outer node doubles lengths, so the inner origin lies at 100 + 2 * 10 = 120. The way back
    // undoes both steps: (140 - 100) / 2 - 10 = 10, and (70 - 50) / 2 = 10.
    EXPECT_EQ(inner->toStage({0, 0}), (Point{120, 50}));
    EXPECT_EQ(inner->fromStage({140, 70}), (Point{10, 10}));
    // In its own space outer spans 20x10 with the inner square beside its own, and the scale of 2
    // makes that 40x20. Asked relative to outer, inner's bounds leave outer's scale out.
    EXPECT_EQ(outer->bounds(nullptr), (Rect{100, 50, 40, 20}));
    EXPECT_EQ(inner->bounds(outer.get()), (Rect{10, 0, 10, 10}));
    EXPECT_DOUBLE_EQ(outer->width(), 40);
    // The width is set through the scale: 80 over the unscaled 20 gives 4.
    outer->setWidth(80);
    EXPECT_DOUBLE_EQ(outer->scaleX(), 4);
}

// Random adds, moves and removals at every position, checked against a plain list after each.
TEST(Container, ChildOrderAndIndicesFollowEveryAddMoveAndRemove) {
    auto box = std::make_shared<Container>();
    std::vector<std::shared_ptr<Node>> pool, model;
    for (int i = 0; i < 40; ++i) pool.push_back(std::make_shared<Node>());
    std::uint32_t seed = 7;
    // A fixed seed repeats the same steps in each run, so a failing step number can be found
    // again. The low 8 bits are dropped because the low bits of such a generator repeat after few
    // steps. A range of 0 gives 0 and avoids a division by zero.
    auto next = [&seed](std::size_t range) {
        seed = seed * 1664525u + 1013904223u;
        return range ? std::size_t(seed >> 8) % range : 0;
    };
    auto position = [&](const Node* n) { return std::find_if(model.begin(), model.end(), [n](auto& m) { return m.get() == n; }); };
    for (int step = 0; step < 3000; ++step) {
        auto& n = pool[next(pool.size())];
        // Read before the switch changes either list, since the cases need to know where the node
        // was before the step.
        const bool inside = position(n.get()) != model.end();
        // Clearing the box can be drawn in one step out of 500 at most, so the list has time to
        // grow between clearings.
        switch (next(step % 500 == 499 ? 6 : 5)) {
        case 0:   // on top (a child moves there)
            box->addChild(n);
            if (inside) model.erase(position(n.get()));
            model.push_back(n);
            break;
        case 1: {   // at an index (a child moves there)
            // The index may equal the child count, which means on top. For a node already inside,
            // it counts places after the node is taken out and is cut to the end: with 5 children
            // and index 5, the moved child lands at index 4.
            std::size_t at = next(model.size() + 1);
            box->addChildAt(n, at);
            if (inside) model.erase(position(n.get()));
            model.insert(model.begin() + std::ptrdiff_t(std::min(at, model.size())), n);
            break;
        }
        case 2:
            if (model.empty()) break;
            box->removeChildAt(0);
            model.erase(model.begin());
            break;
        case 3:
            // Removing a node that is not a child must return null and change nothing.
            EXPECT_EQ(box->removeChild(n.get()) != nullptr, inside);
            if (inside) model.erase(position(n.get()));
            break;
        case 4: {
            if (!inside) break;
            // The highest index drawn is the size less one, which is the end of the list once the
            // node has been taken out.
            std::size_t to = next(model.size());
            box->setChildIndex(n.get(), to);
            model.erase(position(n.get()));
            model.insert(model.begin() + std::ptrdiff_t(std::min(to, model.size())), n);
            break;
        }
        default:
            box->removeAllChildren();
            model.clear();
        }
        // Assertions stop at the first difference, because later steps would only repeat it from
        // lists that no longer match.
        ASSERT_EQ(box->childCount(), model.size()) << "step " << step;
        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(box->childAt(i), model[i]) << "step " << step;
            ASSERT_EQ(box->indexOf(model[i].get()), int(i)) << "step " << step;
            ASSERT_EQ(model[i]->parent(), box.get());
        }
        // The node may have been taken out by any of the removing cases, or never added; both must
        // read as no parent and index -1.
        if (position(n.get()) == model.end()) {
            EXPECT_EQ(box->indexOf(n.get()), -1);
            EXPECT_EQ(n->parent(), nullptr);
        }
    }
}

TEST(Node, BoundsOverlapAndPixelOverlapDiffer) {
    pgtest::Harness h;
    // Two discs whose boxes overlap in a corner where neither draws.
    auto a = std::make_shared<Container>();
    a->drawing().fill(Path::ellipse(50, 50, 50, 50), 0xFF00FF00);
    auto b = std::make_shared<Container>();
    b->drawing().fill(Path::ellipse(50, 50, 50, 50), 0xFF0000FF);
    b->setPosition(90, 90);
    h.stage().addChild(a);
    h.stage().addChild(b);
    // Both boxes cover 90..100 on each axis, but the centres (50, 50) and (140, 140) are about 127
    // apart, more than the two radii of 50 together. At (60, 0) the centres are 60 apart and the
    // discs meet.
    EXPECT_TRUE(a->overlaps(*b));
    EXPECT_FALSE(a->overlapsPixels(*b));
    b->setPosition(60, 0);
    EXPECT_TRUE(a->overlapsPixels(*b));
    // Nothing of one test is left over for the next.
    b->setPosition(90, 90);
    EXPECT_FALSE(a->overlapsPixels(*b));
}

TEST(Node, ChildLookupByNameAndPathAndDynamicProperties) {
    pgtest::Harness h;
    auto root = std::make_shared<Container>();
    auto menu = std::make_shared<Container>();
    auto btn = std::make_shared<Node>();
    menu->setName("menu");
    btn->setName("play");
    root->addChild(menu);
    menu->addChild(btn);
    // A dotted path goes down one level for each name, while a bare name finds direct children
    // only; "play" is a grandchild of root, so it is not found.
    EXPECT_EQ(root->child("menu.play"), btn);
    EXPECT_EQ(root->child("menu.none"), nullptr);
    EXPECT_EQ(root->child("play"), nullptr);
    btn->setProp("level", 3);
    EXPECT_EQ(btn->prop("level").toNumber(), 3);
    EXPECT_TRUE(btn->prop("missing").isUndefined());
}

TEST(Node, StageJoinAndLeaveReachTheWholeSubtree) {
    pgtest::Harness h;
    pgtest::Recorder rec;
    auto root = std::make_shared<Container>();
    auto kid = std::make_shared<Node>();
    root->setName("root");
    kid->setName("kid");
    root->addChild(kid);
    // The cast gives both list entries the type Node*, which the braced list needs. Listening
    // starts after kid was added to root, and the parent is expected to be told before the child.
    for (auto* n : {static_cast<Node*>(root.get()), kid.get()}) {
        rec.watch(*n, events::joinedStage);
        rec.watch(*n, events::leftStage);
    }
    h.stage().addChild(root);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"joinedStage@root", "joinedStage@kid"}));
    root->removeChild(kid.get());
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"leftStage@kid"}));
    // Kid joins at once because root is still on the stage, and its listeners have outlived the
    // removal.
    root->addChild(kid);
    h.stage().removeChild(root.get());
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"joinedStage@kid", "leftStage@root", "leftStage@kid"}));
    EXPECT_EQ(h.stage().removeChild(root.get()), nullptr);   // not a child: no-op
}

namespace {
// A blue square used as a mask: drawn, it would show; an object, it could take presses.
std::shared_ptr<Node> maskAt(double x, double y, double size) { return pgtest::filledRect(x, y, size, size, 0xFF0000FF); }
}  // namespace

TEST(Node, AMaskedSubtreeDrawsOnlyInsideTheMasksStageRectangleAndTheMaskIsNotDrawn) {
    pgtest::Harness h(300, 200);
    h.stage().setColor(0xFFFFFFFF);
    // Scaled content, so the mask's rectangle must be taken in stage space: 10..110 on the stage.
    auto content = pgtest::filledRect(10, 10, 50, 50, 0xFFFF0000);
    content->setScale(2);
    auto kid = pgtest::filledRect(5, 5, 10, 10, 0xFF00FF00);   // stage 20..40: outside the mask
    content->addChild(kid);
    h.stage().addChild(content);
    auto mask = maskAt(90, 30, 40);   // stage 90..130 x 30..70, on top of the content
    h.stage().addChild(mask);
    content->setMask(mask);

    RasterCanvas canvas(300, 200);
    h.stage().renderTo(canvas);
    struct Case { const char* what; int x, y; Argb expect; };
    // What shows is the overlap of content and mask, 90..110 x 30..70. The point (100, 20) is on
    // the content but above the mask, and (120, 50) is on the mask past the content's edge at 110,
    // so a drawn mask would show blue there.
    for (const Case& c : {Case{"content inside the mask", 100, 50, 0xFFFF0000u},
                          Case{"content left of the mask", 50, 50, 0xFFFFFFFFu},
                          Case{"content above the mask", 100, 20, 0xFFFFFFFFu},
                          Case{"a child outside the mask", 30, 30, 0xFFFFFFFFu},
                          Case{"the mask beyond the content", 120, 50, 0xFFFFFFFFu}})
        EXPECT_EQ(canvas.pixels().at(c.x, c.y), c.expect) << c.what;

    content->setMask(nullptr);   // released, the mask draws again and the content is whole
    h.stage().renderTo(canvas);
    EXPECT_EQ(canvas.pixels().at(50, 50), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixels().at(120, 50), 0xFF0000FFu);
}

TEST(Node, MaskedContentTakesPressesOnlyInsideTheMaskAndTheMaskTakesNone) {
    pgtest::Harness h(300, 200);
    h.art(R"({"symbols": {"Btn": {"button": {"up": [{"rect": [0, 0, 40, 20], "fill": "#0000FF"}]}}}})");
    auto content = square(10, 10, 100);   // a container with a child
    content->setName("content");
    auto kid = square(0, 0, 20);
    kid->setName("kid");
    content->addChild(kid);
    auto dot = std::make_shared<Node>();   // a plain node
    dot->setName("dot");
    dot->drawing().fill(Path::rect(0, 0, 20, 20), 0xFF000000);
    dot->setPosition(150, 10);
    auto btn = std::make_shared<Button>("Btn");
    btn->setName("btn");
    btn->setPosition(150, 100);
    // The three pointers have different types, so the list type is spelled out to convert them to
    // Node.
    for (auto& n : std::initializer_list<std::shared_ptr<Node>>{content, dot, btn}) h.stage().addChild(n);
    // Each mask covers the right-hand part of what it masks.
    auto contentMask = maskAt(25, 0, 100), dotMask = maskAt(160, 0, 20), btnMask = maskAt(170, 100, 20);
    // Added last, the masks lie over what they mask; one that took presses would be found before
    // the content at (50, 50).
    for (auto& m : {contentMask, dotMask, btnMask}) h.stage().addChild(m);
    content->setMask(contentMask);
    dot->setMask(dotMask);
    btn->setMask(btnMask);

    auto name = [&](Point p) {
        // A press that hits no child is answered by the stage itself, which is told apart by
        // address.
        Node* t = h.stage().targetAt(p);
        return t == &h.stage() ? std::string("stage") : t ? t->name() : std::string("none");
    };
    struct Case { Point p; const char* expect; };
    // Content covers 10..110 and its mask 25..125 across. So the child at 10..30 can be pressed
    // from 25 on, and x 118 is on the mask alone. The dot is left with 160..170 and the button
    // with 170..190.
    for (const Case& c : {Case{{50, 50}, "content"},
                          Case{{15, 50}, "stage"},    // on the content, left of its mask
                          Case{{27, 15}, "kid"},
                          Case{{15, 15}, "stage"},    // on the child, outside its parent's mask
                          Case{{118, 50}, "stage"},   // on the mask only
                          Case{{165, 15}, "dot"},
                          Case{{155, 15}, "stage"},
                          Case{{175, 110}, "btn"},
                          Case{{160, 110}, "stage"}})
        EXPECT_EQ(name(c.p), c.expect) << c.p.x << "," << c.p.y;
}

TEST(Image, DrawsASubtreeThroughAMatrixAndAClipAndCopiesPixels) {
    pgtest::Harness h;
    auto sq = square(500, 500, 10);   // its own position is ignored when drawn into an image
    Image img(20, 20);
    // The matrix places the square at 5..15 and the clip ends at x 10, so (7, 7) is drawn and (12,
    // 7) is cut off.
    img.draw(*sq, Matrix::translation(5, 5), Rect{0, 0, 10, 20});
    EXPECT_EQ(alphaOf(img.pixel(7, 7)), 255);
    EXPECT_EQ(alphaOf(img.pixel(12, 7)), 0);   // clipped
    EXPECT_EQ(alphaOf(img.pixel(2, 2)), 0);
    Image copy(20, 20);
    copy.copyPixels(img, Rect{5, 5, 5, 5}, Point{0, 0});
    // The source pixel is the first one inside the square, so two blank pixels are not what is
    // compared.
    EXPECT_EQ(copy.pixel(0, 0), img.pixel(5, 5));
    Image empty(0, 0);
    empty.draw(*sq);   // nothing to draw into: fine
    EXPECT_EQ(empty.width(), 0);
}
