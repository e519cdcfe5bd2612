#include "pg/raster/raster_canvas.hpp"
#include "pg/raster/vector_loops.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "pg/base/caches.hpp"

namespace pg {
namespace {

int alphaAt(const RasterCanvas& c, int x, int y) { return c.pixels().at(x, y) >> 24; }
int red(Argb p) { return (p >> 16) & 255; }
int green(Argb p) { return (p >> 8) & 255; }
int blue(Argb p) { return p & 255; }

double coverage(const RasterCanvas& c) {
    double sum = 0;
    for (Argb p : c.pixels().pixels) sum += (p >> 24) / 255.0;
    return sum;
}

int countWhere(const RasterCanvas& c, const std::function<bool(int, int, Argb)>& pred) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) n += pred(x, y, c.pixels().at(x, y)) ? 1 : 0;
    return n;
}

const Matrix kIdentity;

TEST(RenderRaster, WholePixelRectFillsExactlyItsPixels) {
    RasterCanvas c(20, 20);
    c.fillPath(Path::rect(2, 3, 5, 4), Matrix::translation(1, 1), 0xFF336699, 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool in = x >= 3 && x < 8 && y >= 4 && y < 8;
            ASSERT_EQ(c.pixels().at(x, y), in ? 0xFF336699u : 0u) << x << "," << y;
        }
}

TEST(RenderRaster, RectFastPathAgreesWithScanlineFill) {
    // The same rectangle, once as four corners (fast path) and once with an extra point on an
    // edge (general scanline fill), at fractional positions and a scale.
    Matrix m = Matrix::compose(3.3, 2.6, 1.5, 1.25, 0);
    RasterCanvas fast(30, 30), scan(30, 30);
    fast.fillPath(Path::rect(1.2, 1.7, 10.5, 9.3), m, 0xFF00FF00, 0.8);
    scan.fillPath(Path::polygon({{1.2, 1.7}, {6, 1.7}, {11.7, 1.7}, {11.7, 11}, {1.2, 11}}), m, 0xFF00FF00, 0.8);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_NEAR(alphaAt(fast, x, y), alphaAt(scan, x, y), 40) << x << "," << y;
    EXPECT_NEAR(coverage(fast), coverage(scan), 3.0);   // 4 sub-scanlines quantise the top and bottom rows
    EXPECT_NEAR(coverage(fast), 10.5 * 1.5 * 9.3 * 1.25 * 0.8, 1.0);
    EXPECT_EQ(alphaAt(fast, 12, 10), 204);   // inside: 0.8 alpha
    EXPECT_NEAR(alphaAt(fast, 10, 4), 204 * 0.275, 1);   // the top row covers y 4.725..5
}

// A clip as narrow as one column (a redrawn strip, an overlap test's meeting area) leaves each
// column of a rectangle as the whole draw makes it, partly covered edge columns included.
TEST(RenderRaster, RectDrawnColumnByColumnMatchesTheWholeDraw) {
    for (Rect r : {Rect{2.5, 1, 6.25, 3}, Rect{3.3, 1.5, 0.4, 2}, Rect{3, 1, 0.4, 2}, Rect{1, 1, 7, 2}}) {
        RasterCanvas whole(12, 6);
        whole.fillPath(Path::rect(r.x, r.y, r.width, r.height), kIdentity, 0xFF00FF00, 1);
        EXPECT_NEAR(coverage(whole), r.width * r.height, 0.05) << r.x << "," << r.width;
        for (int col = 0; col < 12; ++col) {
            RasterCanvas strip(12, 6);
            strip.pushClip({double(col), 0, 1, 6});
            strip.fillPath(Path::rect(r.x, r.y, r.width, r.height), kIdentity, 0xFF00FF00, 1);
            for (int y = 0; y < 6; ++y)
                ASSERT_EQ(strip.pixels().at(col, y), whole.pixels().at(col, y))
                    << r.x << " col " << col << " row " << y;
        }
    }
}

TEST(RenderRaster, EllipseCoverageMatchesItsArea) {
    RasterCanvas c(40, 40);
    c.fillPath(Path::ellipse(20, 20, 12, 7), kIdentity, 0xFFFF0000, 1);
    EXPECT_NEAR(coverage(c), M_PI * 12 * 7, M_PI * 12 * 7 * 0.01);
    EXPECT_EQ(c.pixels().at(20, 20), 0xFFFF0000u);
    EXPECT_EQ(c.pixels().at(20, 12), 0u);   // above the top (y = 13)
    EXPECT_EQ(c.pixels().at(7, 20), 0u);    // left of x = 8
    // Edge pixels are partial and symmetric about the centre.
    int left = alphaAt(c, 8, 17), right = alphaAt(c, 31, 22);
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 255);
    EXPECT_NEAR(left, right, 2);
}

TEST(RenderRaster, EvenOddLeavesAHole) {
    RasterCanvas c(20, 20);
    Path ring = Path::rect(2, 2, 16, 16);
    ring.add(Path::rect(6, 6, 8, 8));   // same winding: non-zero would fill it
    c.fillPath(ring, kIdentity, 0xFF000000, 1);
    EXPECT_EQ(alphaAt(c, 3, 3), 255);
    EXPECT_EQ(alphaAt(c, 10, 10), 0);
    EXPECT_EQ(alphaAt(c, 13, 13), 0);
    EXPECT_EQ(alphaAt(c, 14, 14), 255);
}

TEST(RenderRaster, ClipStackIntersectsAndPops) {
    RasterCanvas c(20, 20);
    c.pushClip({5, 5, 10, 10});
    c.pushClip({0, 0, 8, 8});   // leaves 5..8
    c.fillPath(Path::ellipse(10, 10, 10, 10), kIdentity, 0xFFFFFFFF, 1);
    EXPECT_EQ(countWhere(c, [](int x, int y, Argb p) { return p && !(x >= 5 && x < 8 && y >= 5 && y < 8); }), 0);
    EXPECT_EQ(countWhere(c, [](int, int, Argb p) { return p != 0; }), 9);
    c.popClip();
    c.fillPath(Path::rect(0, 0, 20, 20), kIdentity, 0xFFFFFFFF, 1);
    EXPECT_EQ(countWhere(c, [](int, int, Argb p) { return p != 0; }), 100);
    c.popClip();
    c.popClip();   // unmatched: ignored
    c.clear(0xFF000000);
    EXPECT_EQ(countWhere(c, [](int, int, Argb p) { return p == 0xFF000000; }), 400);
}

TEST(RenderRaster, AlphaBlendsSourceOverInStraightArgb) {
    struct Case {
        const char* name;
        Argb below;
        Argb color;
        double alpha;
        Argb expected;
    };
    const Case cases[] = {
        {"half red over opaque blue", 0xFF0000FF, 0xFFFF0000, 0.5, 0xFF800080},
        {"colour alpha times draw alpha", 0xFF0000FF, 0x80FF0000, 1.0, 0xFF80007F},
        {"onto transparent keeps the colour", 0, 0xFFFF0000, 0.5, 0x80FF0000},
        {"half over half", 0x80000000, 0x80FFFFFF, 1.0, 0xC0AAAAAA},
        {"invisible colour changes nothing", 0xFF0000FF, 0x00FF0000, 1.0, 0xFF0000FF},
        {"zero alpha changes nothing", 0, 0xFFFF0000, 0.0, 0},
    };
    for (const auto& t : cases) {
        RasterCanvas c(4, 4);
        c.clear(t.below);
        c.fillPath(Path::rect(0, 0, 4, 4), kIdentity, t.color, t.alpha);
        Argb got = c.pixels().at(1, 1);
        EXPECT_NEAR(int(got >> 24), int(t.expected >> 24), 1) << t.name;
        EXPECT_NEAR(red(got), red(t.expected), 1) << t.name;
        EXPECT_NEAR(green(got), green(t.expected), 1) << t.name;
        EXPECT_NEAR(blue(got), blue(t.expected), 1) << t.name;
    }
}

PixelBuffer quadImage() {
    // 2x2: red green / blue transparent
    PixelBuffer img(2, 2);
    img.set(0, 0, 0xFFFF0000);
    img.set(1, 0, 0xFF00FF00);
    img.set(0, 1, 0xFF0000FF);
    return img;
}

TEST(RenderRaster, ImageThroughScaleAndRotation) {
    PixelBuffer img = quadImage();
    struct Case {
        const char* name;
        Matrix m;
        Point red, green, blue, empty;   // device points expected to show each quadrant
    };
    const Case cases[] = {
        {"scaled and moved", Matrix::compose(4, 6, 5, 5, 0), {6, 8}, {11, 8}, {6, 13}, {11, 13}},
        {"rotated 90 degrees", Matrix::compose(20, 2, 5, 5, 90), {17, 4}, {17, 9}, {12, 4}, {12, 9}},
        {"flipped", Matrix{-5, 0, 0, 5, 20, 0}, {17, 2}, {12, 2}, {17, 7}, {12, 7}},
    };
    for (const auto& t : cases) {
        RasterCanvas c(24, 24);
        c.drawImage(img, t.m, 1, false);
        EXPECT_EQ(c.pixels().at(int(t.red.x), int(t.red.y)), 0xFFFF0000u) << t.name;
        EXPECT_EQ(c.pixels().at(int(t.green.x), int(t.green.y)), 0xFF00FF00u) << t.name;
        EXPECT_EQ(c.pixels().at(int(t.blue.x), int(t.blue.y)), 0xFF0000FFu) << t.name;
        EXPECT_EQ(c.pixels().at(int(t.empty.x), int(t.empty.y)), 0u) << t.name;
        EXPECT_EQ(countWhere(c, [](int, int, Argb p) { return p != 0; }), 75) << t.name;
    }
}

TEST(RenderRaster, ImageAlphaClipAndSmoothing) {
    PixelBuffer img = quadImage();
    RasterCanvas c(40, 20);
    c.pushClip({0, 0, 15, 20});
    c.drawImage(img, Matrix::scaling(10, 10), 0.5, false);
    EXPECT_EQ(c.pixels().at(2, 2), 0x80FF0000u);
    EXPECT_EQ(c.pixels().at(12, 2), 0x8000FF00u);
    EXPECT_EQ(c.pixels().at(17, 2), 0u);   // clipped
    c.popClip();

    // Bilinear: between red and green the colour mixes; no dark fringe towards transparency.
    RasterCanvas s(20, 20);
    s.drawImage(img, Matrix::scaling(10, 10), 1, true);
    Argb mid = s.pixels().at(10, 2);
    EXPECT_GT(red(mid), 60);
    EXPECT_GT(green(mid), 60);
    Argb fade = s.pixels().at(10, 15);   // blue fading into the transparent corner
    EXPECT_GT(int(fade >> 24), 60);
    EXPECT_LT(int(fade >> 24), 200);
    EXPECT_EQ(fade & 0xFFFFFF, 0x0000FFu);

    // Halfway between a half-transparent red and an opaque blue: alpha is the mean, and each
    // colour counts by its alpha, so blue outweighs red two to one.
    PixelBuffer pair(2, 1);
    pair.set(0, 0, 0x80FF0000);
    pair.set(1, 0, 0xFF0000FF);
    for (double shear : {0.0, -1e-300}) {
        RasterCanvas h(4, 1);
        h.drawImage(pair, Matrix{2, 0, shear, 1, 0.5, 0}, 1, true);
        EXPECT_EQ(h.pixels().at(2, 0), 0xC05500AAu) << shear;
    }
}

// Smooth axis-aligned and 1:1 drawing have paths of their own; a shear too small to move any
// pixel centre sends the same drawing through the general walk, which must give the same
// pixels, over opaque, translucent and empty ones, for wide and very narrow images, with
// vector loops of every width the machine has.
TEST(RenderRaster, AxisAlignedImagesMatchTheGeneralWalk) {
    auto image = [](int w, int h) {   // opaque, translucent and transparent neighbours
        PixelBuffer img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t a = (x + y) % 5 == 0 ? 0 : x < 4 ? 255 : y < 3 ? 0x80 : 255 - 20 * x;
                img.set(x, y, a << 24 | std::uint32_t(x * 19 << 16 | y * 27 << 8 | (x * y * 7 & 255)));
            }
        return img;
    };
    struct Case {
        int w, h;
        double sx, sy, tx, ty, alpha;
    };
    const Case cases[] = {
        {13, 9, 1.5, 1.5, 3.25, 2.5, 1}, {13, 9, 3, 2.25, 0.75, 1.125, 1}, {13, 9, 0.7, 0.6, 5.3, 4.1, 1},
        {13, 9, -1.5, 1.75, 30.5, 2.25, 0.6}, {13, 9, 2.5, -2, 1.5, 28.75, 1},
        {13, 9, 1, 1, 3, 2, 1}, {13, 9, 1, 1, 30, -3, 0.6},   // 1:1 on whole pixels
        {2, 5, 4.5, 3, 2.25, 1.5, 1}, {1, 4, 6, 3.5, 4.5, 2.25, 1}, {6, 1, 5.25, 7, 0.5, 9.5, 1},
        {37, 23, 1.3, 1.4, 0.25, 0.75, 1},   // many neighbours of unlike alpha

    };
    struct Widest {
        VectorLoops was = limitVectorLoops(VectorLoops::Avx2);
        ~Widest() { limitVectorLoops(was); }
    } restore;
    for (VectorLoops width : {VectorLoops::Plain, VectorLoops::Sse2, VectorLoops::Avx2}) {
        const VectorLoops used = limitVectorLoops(width);
        for (const auto& t : cases) {
            const PixelBuffer img = image(t.w, t.h);
            auto draw = [&](double shear) {
                RasterCanvas c(48, 32);
                c.fillPath(Path::rect(0, 0, 48, 8), kIdentity, 0x80FF8000, 1);   // a translucent band
                c.fillPath(Path::rect(0, 8, 48, 20), kIdentity, 0xFF405060, 1);   // then opaque, then empty
                c.drawImage(img, Matrix{t.sx, 0, shear, t.sy, t.tx, t.ty}, t.alpha, true);
                return c.pixels().pixels;
            };
            EXPECT_EQ(draw(0), draw(-1e-300))
                << t.w << "x" << t.h << " at " << t.sx << " x " << t.sy << ", loops " << int(used);
        }
    }
}

// Marking stands in for blending when only the covered pixels matter: the same pixels end up
// with some alpha, through every way a shape is drawn (rectangles, single outlines, several,
// strokes, faint edges that round to nothing, and each state of the coverage cache).
TEST(RenderRaster, MarkedShapesCoverExactlyThePixelsTheirBlendLeavesWithAlpha) {
    auto scene = [](RasterCanvas& c) {
        c.fillPath(Path::rect(2.3, 3.6, 10.2, 5.1), kIdentity, 0xFF336699, 1);
        c.fillPath(Path::rect(20.1, 2.2, 6.5, 4.4), kIdentity, 0xFF336699, 0.004);   // edges round to 0
        c.fillPath(Path::ellipse(30, 20, 9.3, 6.2), Matrix::translation(0.37, 0.21), 0xFF00FF00, 0.02);
        c.fillPath(Path::polygon({{5, 5}, {35, 5}, {35, 15}, {15, 15}, {15, 35}, {5, 35}}),
                   Matrix::compose(3.3, 1.7, 1, 1, 12), 0x80FF0000, 1);
        c.strokePath(Path::ellipse(20, 20, 14, 11), kIdentity, 1.3, 0xFF0000FF, 0.05);
        c.fillPath(Path::ellipse(12, 30, 80, 60), Matrix::scaling(0.1, 0.1), 0xFFFFFFFF, 0.5);
    };
    RasterCanvas blended(48, 40), marked(48, 40);
    marked.setMarksShapes(true);
    for (int pass = 0; pass < 3; ++pass) {   // first sight, recorded, replayed
        scene(blended);
        scene(marked);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                const Argb m = marked.pixels().at(x, y);
                ASSERT_TRUE(m == 0 || m == 0xFF000000u) << x << "," << y;
                ASSERT_EQ(alphaAt(blended, x, y) != 0, m != 0) << "pass " << pass << " at " << x << "," << y;
            }
    }
}

TEST(RenderRaster, StrokeCoversTheOutlineWithRoundJoins) {
    RasterCanvas c(40, 40);
    c.strokePath(Path::rect(10, 10, 20, 20), kIdentity, 4, 0xFF0000FF, 1);
    EXPECT_EQ(c.pixels().at(20, 9), 0xFF0000FFu);    // on the top edge
    EXPECT_EQ(c.pixels().at(10, 10), 0xFF0000FFu);   // a corner, where quads and join overlap
    EXPECT_EQ(c.pixels().at(20, 20), 0u);            // inside
    EXPECT_EQ(c.pixels().at(20, 13), 0u);
    // Round join: the outer corner pixel is only partly covered.
    int corner = alphaAt(c, 8, 8);
    EXPECT_GT(corner, 0);
    EXPECT_LT(corner, 255);
    EXPECT_EQ(alphaAt(c, 7, 7), 0);
    // Total: a 24x24 square minus 16x16, minus the four rounded-off corners.
    double expected = 24 * 24 - 16 * 16 - 4 * (4 - M_PI);
    EXPECT_NEAR(coverage(c), expected, 2);
}

TEST(RenderRaster, TranslucentStrokeIsPaintedOnceWhereItsPiecesOverlap) {
    struct Case {
        const char* name;
        Path path;
    };
    const Case cases[] = {
        {"convex ring", Path::ellipse(20, 20, 12, 9)},
        {"concave pieces", Path::polygon({{5, 5}, {35, 5}, {35, 15}, {15, 15}, {15, 35}, {5, 35}})},
        {"spiky pieces", Path::polygon({{5, 5}, {35, 20}, {5, 35}, {12, 20}})},
    };
    for (const auto& t : cases) {
        RasterCanvas c(40, 40);
        c.clear(0xFFFFFFFF);
        c.strokePath(t.path, kIdentity, 5, 0xFF000000, 0.5);
        int darkest = 255, painted = 0;
        for (Argb p : c.pixels().pixels) {
            darkest = std::min(darkest, red(p));
            painted += red(p) < 255;
        }
        EXPECT_GE(darkest, 126) << t.name;   // half black over white, never darker
        EXPECT_LE(darkest, 129) << t.name;   // and fully half somewhere
        EXPECT_GT(painted, 100) << t.name;
    }
}

TEST(RenderRaster, StrokeWidthScalesButStaysVisible) {
    RasterCanvas wide(40, 40), hair(40, 40);
    wide.strokePath(Path::rect(5, 5, 10, 10), Matrix::scaling(2, 2), 2, 0xFF000000, 1);
    EXPECT_EQ(alphaAt(wide, 20, 8), 255);   // 4 device pixels wide around y = 10
    EXPECT_EQ(alphaAt(wide, 20, 11), 255);
    EXPECT_EQ(alphaAt(wide, 20, 12), 0);
    hair.strokePath(Path::rect(5.5, 5.5, 10, 10), kIdentity, 0, 0xFF000000, 1);
    EXPECT_EQ(alphaAt(hair, 10, 5), 255);
    EXPECT_EQ(alphaAt(hair, 10, 4), 0);
}

TEST(RenderRaster, MonotoneFastPathAgreesWithTheGeneralFiller) {
    const Path shapes[] = {Path::ellipse(20.3, 19.6, 15.2, 9.7), Path::roundRect(3.5, 6.25, 30, 22, 7),
                           Path::polygon({{3, 30}, {21.5, 2.2}, {37, 36}})};
    const Matrix turned = Matrix::compose(20, 20, 0.9, 1.1, 33) * Matrix::translation(-20, -20);
    for (const Path& shape : shapes) {
        // A second contour with no area sends the same outline through the general filler.
        Path general = shape;
        general.add(Path::polygon({{-50, -50}, {-40, -50}, {-30, -50}}));
        for (const Matrix& m : {Matrix(), turned}) {
            RasterCanvas fast(40, 40), slow(40, 40);
            fast.fillPath(shape, m, 0xFF000000, 1);
            slow.fillPath(general, m, 0xFF000000, 1);
            for (int i = 0; i < 40 * 40; ++i)
                ASSERT_NEAR(int(fast.pixels().pixels[i] >> 24), int(slow.pixels().pixels[i] >> 24), 2) << i;
            EXPECT_GT(coverage(fast), 100);
        }
    }
    // A star is not monotone: the general filler alone.
    RasterCanvas c(40, 40);
    c.fillPath(Path::polygon({{20, 2}, {25, 15}, {38, 16}, {27, 24}, {31, 38}, {20, 30}, {9, 38}, {13, 24}, {2, 16},
                              {15, 15}}),
               kIdentity, 0xFF000000, 1);
    EXPECT_EQ(alphaAt(c, 20, 20), 255);
    EXPECT_EQ(alphaAt(c, 20, 35), 0);   // between two points
}

TEST(RenderRaster, RepeatedShapesDrawTheSameFromTheCache) {
    // Drawn again and again (as frames do), a shape is recorded and then replayed; it must
    // look as when drawn directly, also moved by whole pixels and under a clip, and also when
    // its own points lie far from the origin of its transform (art authored in place on a big
    // screen).
    struct Shape {
        Path path;
        Matrix toPlace;
    };
    const Shape shapes[] = {{Path::ellipse(10.3, 10.7, 8.1, 6.4), {}},
                            {Path::roundRect(0.5, 0.25, 17, 13, 4), {}},
                            {Path::ellipse(651.3, 370.7, 8.1, 6.4),
                             Matrix::translation(-1030, -583) * Matrix::scaling(1.6, 1.6)},
                            {Path::ellipse(40010.3, 10.7, 8.1, 6.4), Matrix::translation(-40000, 0)}};
    const Matrix places[] = {Matrix::translation(3.25, 4.5), Matrix::translation(3.25, 4.5),
                             Matrix::translation(3.25, 4.5), Matrix::translation(20.25, 9.5),
                             Matrix::translation(30.25, 1.5)};
    for (const Shape& s : shapes) {
        for (bool stroke : {false, true}) {
            auto draw = [&](RasterCanvas& c, const Matrix& m) {
                if (stroke)
                    c.strokePath(s.path, m, 1.5, 0xFF204080, 0.9);
                else
                    c.fillPath(s.path, m, 0xFF204080, 0.9);
            };
            RasterCanvas reused(60, 40);
            for (std::size_t frame = 0; frame < std::size(places); ++frame) {
                RasterCanvas fresh(60, 40);
                fresh.clear(0xFFFFFFFF);
                reused.clear(0xFFFFFFFF);
                if (frame == std::size(places) - 1) {
                    fresh.pushClip({35, 0, 10, 40});
                    reused.pushClip({35, 0, 10, 40});
                }
                draw(fresh, places[frame] * s.toPlace);
                draw(reused, places[frame] * s.toPlace);
                for (int i = 0; i < 60 * 40; ++i)
                    ASSERT_NEAR(red(fresh.pixels().pixels[i]), red(reused.pixels().pixels[i]), 1)
                        << "frame " << frame << " stroke " << stroke << " pixel " << i;
            }
        }
    }
}

TEST(RenderRaster, LayerAlphaAppliesToTheGroup) {
    RasterCanvas c(30, 10);
    c.pushLayer();
    c.fillPath(Path::rect(0, 0, 20, 10), kIdentity, 0xFFFF0000, 1);
    c.fillPath(Path::rect(10, 0, 20, 10), kIdentity, 0xFFFF0000, 1);
    EXPECT_EQ(c.pixels().at(5, 5), 0u);   // nothing reaches the base until the pop
    c.popLayer(nullptr, 0.5);
    EXPECT_EQ(c.pixels().at(5, 5), 0x80FF0000u);
    EXPECT_EQ(c.pixels().at(15, 5), 0x80FF0000u);   // overlap no denser than the rest
    c.popLayer(nullptr, 1);                          // unmatched: ignored

    // A reused layer starts transparent again.
    c.pushLayer();
    c.popLayer(nullptr, 1);
    EXPECT_EQ(c.pixels().at(5, 5), 0x80FF0000u);
}

TEST(RenderRaster, OuterGlowSpreadsColourOutsideTheShape) {
    RasterCanvas c(60, 60);
    GlowFilter glow{0xFFFF0000, 1, 8, 8, 2, false};
    c.pushLayer();
    c.fillPath(Path::rect(20, 20, 20, 20), kIdentity, 0xFFFFFFFF, 1);
    c.popLayer(&glow, 1);
    EXPECT_EQ(c.pixels().at(30, 30), 0xFFFFFFFFu);   // content over its glow
    Argb near = c.pixels().at(30, 18);
    EXPECT_GT(int(near >> 24), 80);
    EXPECT_EQ(near & 0xFFFFFF, 0xFF0000u);
    EXPECT_GT(alphaAt(c, 30, 16), 0);   // fades with distance
    EXPECT_LT(alphaAt(c, 30, 16), int(near >> 24));
    EXPECT_EQ(c.pixels().at(30, 5), 0u);
    EXPECT_EQ(c.pixels().at(5, 5), 0u);
}

TEST(RenderRaster, InnerGlowTintsInsideTheEdgeOnly) {
    RasterCanvas c(60, 60);
    GlowFilter glow{0xFFFF0000, 1, 8, 8, 2, true};
    c.pushLayer();
    c.fillPath(Path::rect(20, 20, 20, 20), kIdentity, 0xFF0000FF, 1);
    c.popLayer(&glow, 1);
    Argb edge = c.pixels().at(30, 20);
    EXPECT_EQ(int(edge >> 24), 255);
    EXPECT_GT(red(edge), 100);
    EXPECT_EQ(c.pixels().at(30, 30), 0xFF0000FFu);   // the middle is out of reach
    EXPECT_EQ(c.pixels().at(30, 18), 0u);            // nothing outside
}

TEST(RenderRaster, DrawsIntoAGivenBuffer) {
    PixelBuffer target(8, 8, 0xFF000000);
    {
        RasterCanvas c(target);
        EXPECT_EQ(c.width(), 8);
        c.fillPath(Path::rect(0, 0, 4, 8), kIdentity, 0xFFFFFFFF, 1);
    }
    EXPECT_EQ(target.at(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(target.at(6, 1), 0xFF000000u);
}

TEST(RenderRaster, HostileInputDrawsNothingAndDoesNotCrash) {
    RasterCanvas c(16, 16);
    const double inf = INFINITY;
    c.fillPath(Path::polygon({{0, 0}, {NAN, 5}, {10, 10}}), kIdentity, 0xFFFFFFFF, 1);
    c.fillPath(Path::rect(-1e12, -1e12, 2e12, 2e12), kIdentity, 0xFFFFFFFF, NAN);
    c.fillPath(Path::ellipse(8, 8, 4, 4), Matrix{0, 0, 0, 0, 0, 0}, 0xFFFFFFFF, 1);
    c.strokePath(Path::rect(2, 2, 4, 4), kIdentity, inf, 0xFFFFFFFF, 1);
    c.drawImage(PixelBuffer(), kIdentity, 1, true);
    c.drawImage(quadImage(), Matrix{inf, 0, 0, 1, 0, 0}, 1, true);
    c.pushClip({NAN, 0, 5, 5});
    c.fillPath(Path::rect(0, 0, 16, 16), kIdentity, 0xFFFFFFFF, 1);
    c.popClip();
    EXPECT_EQ(countWhere(c, [](int, int, Argb p) { return p != 0; }), 0);

    // Huge but finite coordinates still fill what is on the canvas.
    c.fillPath(Path::polygon({{-1e12, -1e12}, {1e12, -1e12}, {0, 1e12}}), kIdentity, 0xFFFFFFFF, 1);
    EXPECT_EQ(countWhere(c, [](int, int, Argb p) { return p == 0xFFFFFFFF; }), 256);
}

}  // namespace
}  // namespace pg

namespace pg {
namespace {

// Emptying the caches between two draws of the same scene (a layer, small cached shapes, text)
// changes no pixel: only speed is lost.
TEST(RenderRaster, DrawingAfterTheCachesAreEmptiedGivesTheSamePixels) {
    RasterCanvas c(120, 60);
    auto scene = [&] {
        c.clear(0xFFFFFFFF);
        c.pushLayer();
        for (int i = 0; i < 3; ++i) c.fillPath(Path::ellipse(10 + 30 * i, 10, 12, 9), kIdentity, 0xFF3366CC, 1);
        c.popLayer(nullptr, 0.5);
        TextStyle style;
        style.size = 14;
        c.drawText("Again", {0, 30, 120, 30}, style, kIdentity, 1);
        return c.pixels().pixels;
    };
    scene();   // fills the caches
    auto cached = scene();
    caches::releaseAll();
    EXPECT_EQ(scene(), cached);
}

}  // namespace
}  // namespace pg
