#include <gtest/gtest.h>

#include "harness.hpp"
#include "pg/image.hpp"

using namespace pg;

namespace {
std::shared_ptr<Container> square(double x, double y, double size) {
    auto c = std::make_shared<Container>();
    c->drawing().fill(Path::rect(0, 0, size, size), 0xFF000000);
    c->setPosition(x, y);
    return c;
}
}  // namespace

TEST(Node, BoundsAndCoordinatesThroughNestedTransforms) {
    pgtest::Harness h;
    auto outer = square(100, 50, 10);
    outer->setScale(2);
    auto inner = square(10, 0, 10);
    outer->addChild(inner);
    h.stage().addChild(outer);
    EXPECT_EQ(inner->toStage({0, 0}), (Point{120, 50}));
    EXPECT_EQ(inner->fromStage({140, 70}), (Point{10, 10}));
    EXPECT_EQ(outer->bounds(nullptr), (Rect{100, 50, 40, 20}));
    EXPECT_EQ(inner->bounds(outer.get()), (Rect{10, 0, 10, 10}));
    EXPECT_DOUBLE_EQ(outer->width(), 40);
    outer->setWidth(80);
    EXPECT_DOUBLE_EQ(outer->scaleX(), 4);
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
    EXPECT_TRUE(a->overlaps(*b));
    EXPECT_FALSE(a->overlapsPixels(*b));
    b->setPosition(60, 0);
    EXPECT_TRUE(a->overlapsPixels(*b));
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
    for (auto* n : {static_cast<Node*>(root.get()), kid.get()}) {
        rec.watch(*n, events::joinedStage);
        rec.watch(*n, events::leftStage);
    }
    h.stage().addChild(root);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"joinedStage@root", "joinedStage@kid"}));
    root->removeChild(kid.get());
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"leftStage@kid"}));
    root->addChild(kid);
    h.stage().removeChild(root.get());
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"joinedStage@kid", "leftStage@root", "leftStage@kid"}));
    EXPECT_EQ(h.stage().removeChild(root.get()), nullptr);   // not a child: no-op
}

TEST(Image, DrawsASubtreeThroughAMatrixAndAClipAndCopiesPixels) {
    pgtest::Harness h;
    auto sq = square(500, 500, 10);   // its own position is ignored when drawn into an image
    Image img(20, 20);
    img.draw(*sq, Matrix::translation(5, 5), Rect{0, 0, 10, 20});
    EXPECT_EQ(alphaOf(img.pixel(7, 7)), 255);
    EXPECT_EQ(alphaOf(img.pixel(12, 7)), 0);   // clipped
    EXPECT_EQ(alphaOf(img.pixel(2, 2)), 0);
    Image copy(20, 20);
    copy.copyPixels(img, Rect{5, 5, 5, 5}, Point{0, 0});
    EXPECT_EQ(copy.pixel(0, 0), img.pixel(5, 5));
    Image empty(0, 0);
    empty.draw(*sq);   // nothing to draw into: fine
    EXPECT_EQ(empty.width(), 0);
}
