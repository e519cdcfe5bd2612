/*
 * Draws text into in-memory canvases and judges it by the pixels painted: where they lie, how far
 * they reach and what colour they have. Measuring and layout are checked mostly by comparing one
 * measurement with another, because exact widths depend on the installed font. The fixture skips
 * its tests where text is unavailable, while the last test makes a library unloadable and checks
 * the fallback in a child process.
 */
#include "pg/raster/text_render.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "broken_library.hpp"
#include "pg/raster/raster_canvas.hpp"
#include "pg/runtime/window.hpp"

namespace pg {
namespace {

class RenderText : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine without a font reports
        // a skip and not a row of failed pixel counts.
        if (!textAvailable()) GTEST_SKIP() << "no font installed";
    }
};

// The extremes start out of range so that the first painted pixel sets both. With nothing painted,
// maxX stays at -1, below minX.
struct Ink {
    int inside = 0, outside = 0, wrongColour = 0;
    int minX = 1 << 30, maxX = -1;
};

// Painted pixels of a canvas, split by whether they fall in box.
Ink inkOf(const RasterCanvas& c, const Rect& box, Argb rgb) {
    Ink ink;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // The box is tested at the pixel's centre: for a box starting at 10, pixel 10 counts
            // as inside (10.5) and pixel 9 as outside (9.5).
            Argb p = c.pixels().at(x, y);
            if (!p) continue;
            (box.contains(x + 0.5, y + 0.5) ? ink.inside : ink.outside)++;
            // Only the alpha byte may differ, as it does on soft glyph edges; the other three must
            // match the text colour exactly.
            if ((p & 0xFFFFFF) != rgb) ink.wrongColour++;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
        }
    return ink;
}

TEST_F(RenderText, DrawsItsColourInsideTheBoxOnly) {
    struct Case {
        const char* name;
        const char* text;
        Rect box;
        bool wrap;
    };
    const Case cases[] = {
        {"fits", "Hello", {10, 10, 100, 30}, false},
        {"cut at the right and bottom", "A line far too long for its box\nand a second\nand third", {20, 5, 60, 20},
         false},
        {"wrapped", "several words that wrap onto many lines", {5, 5, 70, 40}, true},
    };
    for (const auto& t : cases) {
        RasterCanvas c(160, 60);
        TextStyle s;
        s.size = 14;
        s.color = 0xFF00A040;
        s.wrap = t.wrap;
        c.drawText(t.text, t.box, s, Matrix(), 1);
        Ink ink = inkOf(c, t.box, 0x00A040);
        // An empty canvas would pass the two checks below, so this one makes sure that something
        // was drawn.
        EXPECT_GT(ink.inside, 20) << t.name;
        EXPECT_EQ(ink.outside, 0) << t.name;
        EXPECT_EQ(ink.wrongColour, 0) << t.name;
    }
}

TEST_F(RenderText, FollowsTheMatrixAlignmentAndClip) {
    TextStyle s;
    s.size = 12;
    // The lambda sets the alignment on the shared style, so the clipped drawing further down uses
    // that of the last call, Left.
    auto draw = [&](const Matrix& m, TextStyle::Align align) {
        RasterCanvas c(300, 80);
        s.align = align;
        c.drawText("Wide text", {0, 0, 140, 30}, s, m, 1);
        return inkOf(c, {0, 0, 300, 80}, 0);
    };
    Ink plain = draw(Matrix::translation(10, 10), TextStyle::Align::Left);
    Ink right = draw(Matrix::translation(10, 10), TextStyle::Align::Right);
    Ink doubled = draw(Matrix::compose(10, 10, 2, 2, 0), TextStyle::Align::Left);
    EXPECT_GE(plain.minX, 10);
    EXPECT_LT(plain.minX, 14);
    EXPECT_GT(right.minX, plain.minX + 40);
    // The box is 140 wide and moved by 10, so its right edge is at 150.
    EXPECT_LE(right.maxX, 150);
    // Glyphs drawn at twice the size need not be exactly twice as wide, hence the allowance of 6
    // pixels.
    EXPECT_NEAR(doubled.maxX - doubled.minX, 2 * (plain.maxX - plain.minX), 6);

    RasterCanvas clipped(300, 80);
    // The clip is pushed before the drawing and is not moved by the text's matrix: ink starts near
    // 10 and must stop before 30, although the box reaches to 150.
    clipped.pushClip({0, 0, 30, 80});
    clipped.drawText("Wide text", {0, 0, 140, 30}, s, Matrix::translation(10, 10), 1);
    EXPECT_LT(inkOf(clipped, {0, 0, 300, 80}, 0).maxX, 30);
}

TEST_F(RenderText, AlignedTextIsPlacedByItsDrawnWidthAndKeepsEveryGlyph) {
    // Glyphs drawn at the size the text has on the device are not exactly as wide as the text
    // measured at its own size: aligned by the measured width, right-aligned text lost its last
    // letter to the box, and text measured to fit its box exactly lost letters at some scales.
    TextStyle s;
    s.size = 24;
    s.bold = true;
    const std::string text = "Level 2 - The Diner";
    const double fitted = measureText(text, s, 0).width;
    for (double scale : {0.625, 0.9375, 1.37, 1.5}) {
        const Matrix m = Matrix::compose(10, 10, scale, scale, 0);
        RasterCanvas wide(1200, 100);
        wide.drawText(text, {0, 0, 2000, 30}, s, m, 1);
        const Ink whole = inkOf(wide, {0, 0, 1200, 100}, 0);
        // The second width is the text's own measured width. It leaves no slack, so any difference
        // between measured and drawn width shows up here.
        for (double boxW : {360.0, fitted}) {
            for (auto align : {TextStyle::Align::Left, TextStyle::Align::Center, TextStyle::Align::Right}) {
                s.align = align;
                RasterCanvas c(1200, 100);
                c.drawText(text, {0, 0, boxW, 30}, s, m, 1);
                const Ink ink = inkOf(c, {0, 0, 1200, 100}, 0);
                // The box edges in device pixels: at scale 1.5 a 360-wide box runs from 10 to 550.
                const double left = 10, right = 10 + boxW * scale;
                const std::string what = "scale " + std::to_string(scale) + " box " + std::to_string(boxW) +
                                         " align " + std::to_string(int(align));
                EXPECT_GE(ink.maxX - ink.minX, std::min(whole.maxX - whole.minX, int(right - left)) - 2) << what;
                EXPECT_GE(ink.minX, left - 1) << what;
                EXPECT_LE(ink.maxX, right + 1) << what;
                if (align == TextStyle::Align::Left) {
                    EXPECT_LE(ink.minX - left, 3) << what;
                } else if (align == TextStyle::Align::Right) {
                    EXPECT_LE(right - ink.maxX, 3) << what;
                } else {
                    // Centred text must leave nearly equal gaps on both sides; the gaps are
                    // compared with each other because their size depends on the font.
                    EXPECT_LE(std::abs((ink.minX - left) - (right - ink.maxX)), 4) << what;
                }
            }
        }
    }
}

TEST_F(RenderText, MeasureGrowsWithTheText) {
    TextStyle s;
    s.size = 16;
    TextMetrics one = measureText("a", s, 0);
    TextMetrics word = measureText("abcdef", s, 0);
    TextMetrics two = measureText("abcdef\nab", s, 0);
    TextMetrics big = measureText("abcdef", TextStyle{32, 0xFF000000, false}, 0);
    TextMetrics bold = measureText("abcdef", TextStyle{16, 0xFF000000, true}, 0);
    EXPECT_GT(one.width, 0);
    // Six letters against one: the factor is 4 and not 6 because letters differ in width.
    EXPECT_GT(word.width, 4 * one.width);
    EXPECT_EQ(word.lines, 1);
    EXPECT_EQ(two.lines, 2);
    // The width is that of the widest line, and "ab" is shorter than "abcdef".
    EXPECT_DOUBLE_EQ(two.width, word.width);
    EXPECT_NEAR(two.height, 2 * word.height, 1e-9);
    EXPECT_NEAR(big.width, 2 * word.width, word.width * 0.1);
    EXPECT_GT(bold.width, word.width);
    EXPECT_EQ(measureText("", s, 0).lines, 0);
}

TEST_F(RenderText, WrapBreaksAtSpacesAndSplitsLongWords) {
    TextStyle s;
    s.size = 12;
    // The limit is just wider than "three four", so those two share a line while "one two three"
    // does not fit. The space at the break belongs to neither line.
    TextLayout words = layoutText("one two three four", s, measureText("three four", s, 0).width + 1);
    ASSERT_EQ(words.lines.size(), 2u);
    EXPECT_EQ(words.lines[0].text, "one two");
    EXPECT_EQ(words.lines[1].text, "three four");

    // Room for about three letters: eight letters without a space need three lines, and joining
    // them shows that none was lost or doubled.
    double narrow = measureText("abc", s, 0).width + 0.5;
    TextLayout split = layoutText("abcdefgh", s, narrow);
    ASSERT_EQ(split.lines.size(), 3u);
    EXPECT_EQ(split.lines[0].text + split.lines[1].text + split.lines[2].text, "abcdefgh");
    for (const auto& l : split.lines) EXPECT_LE(l.width, narrow);

    // Each character here is two bytes long. Two of them fit into a width of 2.5, so four make two
    // lines of four bytes each.
    TextLayout utf8 = layoutText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", s, measureText("\xC3\xA9", s, 0).width * 2.5);
    ASSERT_EQ(utf8.lines.size(), 2u);   // cut between characters, never inside one
    EXPECT_EQ(utf8.lines[0].text, "\xC3\xA9\xC3\xA9");
}

// SDL is opened at the first use of text or a window: where it cannot be, text measures by its
// fallback and draws nothing, no window opens, and one line says why.
TEST(WithoutSdl, NoTextAndNoWindowAndOneLineWhy) {
    // This is a plain TEST, not one of the fixture's, so it also runs where no font is installed.
    // The block below runs in a child process, which reports its four conditions through the exit
    // code, and the expected message is matched against its error output.
    pgtest::BrokenLibrary sdl("libSDL2_ttf-2.0.so.0");
    EXPECT_EXIT(
        {
            std::string error;
            const bool window = Window::open("t", 64, 64, &error) != nullptr;
            const TextMetrics m = measureText("abc", TextStyle{}, 0);
            std::exit(!textAvailable() && !window && error == "SDL could not be loaded" && m.width > 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "no text, window or sound: libSDL2_ttf-2.0.so.0 could not be loaded");
}

}  // namespace
}  // namespace pg
