// The peer scene on an 800x480 frame, drawn by the software raster and by cairo's image
// surface, row by row in interleaved rounds: the clear, 20 lines of text, 50 bitmaps (half 1:1
// on whole pixels, half scaled and smoothed at sub-pixel places) and 1,000 small shapes (half
// rectangles, half ellipses, a quarter of them translucent). cairo_over_ours above 1 means the
// raster is the faster of the two.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pg/raster/raster_canvas.hpp"
#include "pg/raster/text_render.hpp"
#include "fixed_places.hpp"
#include "rounds.hpp"

namespace {

using namespace pg;

constexpr int kW = 800, kH = 480;
constexpr Argb kBackground = 0xFF202830;
constexpr int kSprite = 64;

struct Shape {
    bool ellipse;
    double x, y;
    Argb color;
    double alpha;
};

// Both contenders call this for their own copy, and the fixed seed makes the two lists equal. The
// 20-pixel margin keeps each shape inside the frame.
std::vector<Shape> shapes() {
    std::vector<Shape> out;
    pgbench::FixedPlaces places(777);
    // The translucent shapes are those with i % 4 == 3, which are odd and therefore ellipses. The
    // colour product wraps at 32 bits and the shift leaves 24, so alpha stays 0xFF: i = 1 gives
    // 0xFF9E3779.
    for (int i = 0; i < 1000; ++i)
        out.push_back({i % 2 == 1, places.next(kW - 20), places.next(kH - 20), 0xFF000000u | std::uint32_t(i * 2654435761u >> 8),
                       i % 4 == 3 ? 0.5 : 1.0});
    return out;
}

// A 64x64 picture with a translucent 4-pixel border.
PixelBuffer sprite() {
    PixelBuffer p(kSprite, kSprite);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            // The colours are stored unpremultiplied, and x * 4 and y * 4 reach at most 252, so
            // neither spills into the next channel. Pixel (10, 20) becomes 0xFF285040.
            bool edge = x < 4 || y < 4 || x >= kSprite - 4 || y >= kSprite - 4;
            p.set(x, y, (edge ? 0x80000000u : 0xFF000000u) | std::uint32_t(x * 4 << 16 | y * 4 << 8 | 0x40));
        }
    return p;
}

struct Placement {
    double x, y, scale;
};

std::vector<Placement> bitmapPlaces() {
    std::vector<Placement> out;
    // Odd entries are scaled to 96 pixels, which the margin of 100 keeps inside the frame. Entry 1
    // is at (89.25, 41.5) with scale 1.5, entry 10 at (234, 114) with scale 1.
    for (int i = 0; i < 50; ++i) {
        if (i % 2 == 0)
            out.push_back({double((i * 97) % (kW - kSprite)), double((i * 53) % (kH - kSprite)), 1});
        else
            out.push_back({(i * 89) % (kW - 100) + 0.25, (i * 41) % (kH - 100) + 0.5, 1.5});
    }
    return out;
}

const char* const kLine = "Score 12345  Level 7  Lives 3";

class Ours {
public:
    Ours() : img_(sprite()) { canvas_.clear(kBackground); }

    void clear() { canvas_.clear(kBackground); }
    void text() {
        TextStyle style;
        style.size = 18;
        style.color = 0xFFFFFFFF;
        for (int i = 0; i < 20; ++i)
            canvas_.drawText(kLine, {0, 0, 400, 24}, style, Matrix::translation(20, 10 + i * 23), 1);
    }
    void bitmaps() {
        for (const Placement& p : places_)
            canvas_.drawImage(img_, Matrix{p.scale, 0, 0, p.scale, p.x, p.y}, 1, true);
    }
    // Both prebuilt paths fill the same 20x20 box from the origin, so one translation by the
    // shape's corner places either of them.
    void shapes() {
        for (const Shape& s : shapes_)
            canvas_.fillPath(s.ellipse ? ellipse_ : rect_, Matrix::translation(s.x, s.y), s.color, s.alpha);
    }
    const void* data() const { return canvas_.pixels().pixels.data(); }

private:
    RasterCanvas canvas_{kW, kH};
    PixelBuffer img_;
    std::vector<Placement> places_ = bitmapPlaces();
    // The leading :: is needed because the member function shapes() hides the free one.
    std::vector<Shape> shapes_ = ::shapes();
    Path rect_ = Path::rect(0, 0, 20, 20), ellipse_ = Path::ellipse(10, 10, 10, 10);
};

class Cairo {
public:
    Cairo() {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
        cr_ = cairo_create(surface_);
        PixelBuffer src = sprite();
        img_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSprite, kSprite);
        // cairo requires a flush before its pixels are written directly and a mark_dirty
        // afterwards, or it may work from outdated contents.
        cairo_surface_flush(img_);
        auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(img_));
        // The stride is given in bytes and a row may be padded, so it is converted to pixels and
        // used in place of the width.
        const int stride = cairo_image_surface_get_stride(img_) / 4;
        for (int y = 0; y < kSprite; ++y)
            for (int x = 0; x < kSprite; ++x) {   // cairo keeps premultiplied pixels
                Argb p = src.at(x, y);
                std::uint32_t a = p >> 24;
                // Rounds to the nearest value: c = 252 with a = 128 gives (32256 + 127) / 255 =
                // 126. With a = 255 the channel is unchanged.
                auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
                px[y * stride + x] = a << 24 | pre(p >> 16 & 255) << 16 | pre(p >> 8 & 255) << 8 | pre(p & 255);
            }
        cairo_surface_mark_dirty(img_);
        cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, 18);
        clear();
    }
    ~Cairo() {
        cairo_surface_destroy(img_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    // The destructor releases raw cairo handles, so a copy would release them twice.
    Cairo(const Cairo&) = delete;
    Cairo& operator=(const Cairo&) = delete;

    // SOURCE replaces the old pixels instead of blending with them. OVER must be put back, because
    // the other rows rely on it for translucent edges and shapes.
    void clear() {
        cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
        color(kBackground, 1);
        cairo_paint(cr_);
        cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    }
    void text() {
        color(0xFFFFFFFF, 1);
        for (int i = 0; i < 20; ++i) {
            // cairo places text by its baseline, not by the top of a box, hence the extra 18, the
            // font size. The first line's baseline is at y = 28.
            cairo_move_to(cr_, 20, 10 + i * 23 + 18);
            cairo_show_text(cr_, kLine);
        }
    }
    void bitmaps() {
        for (const Placement& p : places_) {
            // The save and restore keep one bitmap's translation and scale from adding to the next
            // one's.
            cairo_save(cr_);
            cairo_translate(cr_, p.x, p.y);
            cairo_scale(cr_, p.scale, p.scale);
            // Must follow the translate and scale, since cairo fixes a source to the coordinates
            // in force when it is set. The paint then changes nothing outside the picture, as the
            // surface is transparent beyond its edges.
            cairo_set_source_surface(cr_, img_, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BILINEAR);
            cairo_paint(cr_);
            cairo_restore(cr_);
        }
    }
    void shapes() {
        for (const Shape& s : shapes_) {
            // The path is empty here for each shape, because cairo_fill discards the one it has
            // just filled.
            if (s.ellipse)
                cairo_arc(cr_, s.x + 10, s.y + 10, 10, 0, 2 * M_PI);
            else
                cairo_rectangle(cr_, s.x, s.y, 20, 20);
            color(s.color, s.alpha);
            cairo_fill(cr_);
        }
    }
    const void* data() { return cairo_image_surface_get_data(surface_); }

private:
    // cairo takes unpremultiplied components from 0 to 1. The colour's own alpha is multiplied by
    // the extra one, so 0xFF with 0.5 gives 0.5.
    void color(Argb c, double alpha) {
        cairo_set_source_rgba(cr_, (c >> 16 & 255) / 255.0, (c >> 8 & 255) / 255.0, (c & 255) / 255.0,
                              (c >> 24) / 255.0 * alpha);
    }

    cairo_surface_t* surface_ = nullptr;
    cairo_surface_t* img_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::vector<Placement> places_ = bitmapPlaces();
    std::vector<Shape> shapes_ = ::shapes();
};

void PeerScene(benchmark::State& state) {
    // Without a font the whole scene is skipped, not just the text row.
    if (!textAvailable()) {
        state.SkipWithError("no font for the text row");
        return;
    }
    Ours ours;
    Cairo cairo;
    struct Row {
        const char* name;
        std::function<void()> ours, cairo;
    };
    // The rows run in this order on the same two canvases, so text, bitmaps and shapes are painted
    // over what the rows before them left.
    const std::vector<Row> rows = {
        {"clear", [&] { ours.clear(); }, [&] { cairo.clear(); }},
        {"text", [&] { ours.text(); }, [&] { cairo.text(); }},
        {"bitmaps", [&] { ours.bitmaps(); }, [&] { cairo.bitmaps(); }},
        {"shapes", [&] { ours.shapes(); }, [&] { cairo.shapes(); }},
    };
    constexpr int kRepeat = 20, kRounds = 15;
    for (auto _ : state)
        for (const Row& row : rows) {
            // The returned lambda keeps a reference to f, which is valid because the functions
            // passed in live in rows. A temporary passed here would dangle.
            auto repeat = [](const std::function<void()>& f) {
                return [&f] {
                    for (int i = 0; i < kRepeat; ++i) f();
                };
            };
            auto medians = pgbench::interleaved(kRounds, {repeat(row.ours), repeat(row.cairo)});
            benchmark::DoNotOptimize(ours.data());
            benchmark::DoNotOptimize(cairo.data());
            // Each sample covers 20 calls, so a median of 4,000,000 ns becomes 200 us per call.
            const double us = medians[0] / kRepeat / 1000, theirs = medians[1] / kRepeat / 1000;
            state.counters[std::string(row.name) + "_us"] = us;
            state.counters[std::string(row.name) + "_cairo_us"] = theirs;
            state.counters[std::string(row.name) + "_cairo_over_ours"] = theirs / us;
        }
}

}  // namespace

// One iteration is enough because the rounds repeat the work inside it, and another would just
// overwrite the counters. The benchmark's own time spans both contenders, so read the counters
// instead.
BENCHMARK(PeerScene)->Iterations(1)->Unit(benchmark::kMillisecond);
