/*
 * Checks the geometry of paths without drawing them: the bounds of each shape, how closely an
 * ellipse's points follow the curve, and which points count as inside. Shapes are lists of
 * contours made of points, so the tests read those points directly where flatness matters.
 * Contours added to one path are judged together, which is how a hole is made.
 */
#include "pg/base/path.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace pg {
namespace {

TEST(RenderPath, BoundsOfShapes) {
    struct Case {
        const char* name;
        Path path;
        Rect bounds;
    };
    const Case cases[] = {
        {"rect", Path::rect(1, 2, 10, 20), {1, 2, 10, 20}},
        {"ellipse", Path::ellipse(50, 40, 30, 10), {20, 30, 60, 20}},
        {"round rect", Path::roundRect(0, 0, 40, 20, 5), {0, 0, 40, 20}},
        {"radius clamped", Path::roundRect(0, 0, 10, 4, 100), {0, 0, 10, 4}},
        {"empty", Path{}, {}},
    };
    for (const auto& c : cases) {
        Rect b = c.path.bounds();
        EXPECT_NEAR(b.x, c.bounds.x, 1e-9) << c.name;
        EXPECT_NEAR(b.y, c.bounds.y, 1e-9) << c.name;
        EXPECT_NEAR(b.width, c.bounds.width, 1e-9) << c.name;
        EXPECT_NEAR(b.height, c.bounds.height, 1e-9) << c.name;
    }
}

TEST(RenderPath, NonPositiveEllipseRadiusIsEmpty) {
    EXPECT_TRUE(Path::ellipse(0, 0, 0, 5).contours.empty());
    EXPECT_TRUE(Path::ellipse(0, 0, 5, -1).contours.empty());
    EXPECT_EQ(Path::ellipse(0, 0, 5, 5).contours.size(), 1u);
}

TEST(RenderPath, EllipseIsFlatEnoughAtTwiceTheSize) {
    for (double r : {2.0, 10.0, 300.0}) {
        Path p = Path::ellipse(0, 0, r, r);
        const auto& pts = p.contours.at(0);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            // The remainder pairs the last point with the first, so the closing chord is measured
            // too.
            const Point& b = pts[(i + 1) % pts.size()];
            EXPECT_NEAR(std::hypot(a.x, a.y), r, 1e-9);
            // Distance of the chord's middle from the curve, in pixels at 2x.
            double sag = r - std::hypot((a.x + b.x) / 2, (a.y + b.y) / 2);
            // The limit forces more points on larger circles: a radius of 2 needs at least 13
            // points and a radius of 300 at least 151.
            EXPECT_LE(2 * sag, 0.13) << "radius " << r;
        }
    }
}

TEST(RenderPath, ContainsIsEvenOdd) {
    Path ring = Path::rect(0, 0, 10, 10);
    ring.add(Path::rect(3, 3, 4, 4));
    EXPECT_TRUE(ring.contains(1, 1));
    EXPECT_FALSE(ring.contains(5, 5));   // inside both contours
    EXPECT_FALSE(ring.contains(11, 5));

    Path rounded = Path::roundRect(0, 0, 20, 20, 8);
    // The corner's arc is centred on (8, 8) with radius 8. This point is about 10.6 away and so
    // cut off, while (8, 0.5) is 7.5 away and inside.
    EXPECT_FALSE(rounded.contains(0.5, 0.5));   // cut corner
    EXPECT_TRUE(rounded.contains(8, 0.5));
    EXPECT_TRUE(rounded.contains(10, 10));
}

}  // namespace
}  // namespace pg
