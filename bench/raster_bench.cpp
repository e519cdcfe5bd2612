// Software raster costs for a frame of typical content on a 1280x720 canvas.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "fixed_places.hpp"
#include "pg/raster/raster_canvas.hpp"

namespace {

using namespace pg;

constexpr int kW = 1280, kH = 720;
// An opaque start matters to the translucent benchmarks, whose pixels are blended with what lies
// beneath.
constexpr Argb kBackground = 0xFF202830;   // frames start from the stage's opaque colour

struct Shape {
    Path path;
    Matrix m;
    Argb color;
};

// 2000 shapes of 20x20 pixels, half rectangles, half ellipses, at fixed pseudo-random places.
std::vector<Shape> smallShapes() {
    std::vector<Shape> shapes;
    pgbench::FixedPlaces places(12345);
    Path rect = Path::rect(0, 0, 20, 20), ellipse = Path::ellipse(10, 10, 10, 10);
    // The multiplication wraps at 32 bits and the shift leaves 24, so neighbouring shapes get
    // unlike colours and the alpha byte stays 0xFF.
    for (int i = 0; i < 2000; ++i) {
        Matrix m = Matrix::translation(places.next(kW - 20), places.next(kH - 20));
        shapes.push_back({i % 2 ? ellipse : rect, m, 0xFF000000u | std::uint32_t(i * 2654435761u >> 8)});
    }
    return shapes;
}

// The canvas is cleared once, outside the loop, so the time is that of the 2000 fills alone. Later
// iterations paint over the earlier ones at the same places.
void drawShapes(benchmark::State& state, double alpha) {
    RasterCanvas canvas(kW, kH);
    canvas.clear(kBackground);
    auto shapes = smallShapes();
    for (auto _ : state) {
        for (const auto& s : shapes) canvas.fillPath(s.path, s.m, s.color, alpha);
        benchmark::DoNotOptimize(canvas.pixels().pixels.data());
    }
}

void SmallShapesOpaque(benchmark::State& state) { drawShapes(state, 1); }
// The shape colours are opaque, so the translucency comes entirely from this factor.
void SmallShapesTranslucent(benchmark::State& state) { drawShapes(state, 0.5); }

// Uses the same shapes and places as the fill benchmarks, so its time can be set against theirs.
void SmallShapesStroked(benchmark::State& state) {
    RasterCanvas canvas(kW, kH);
    canvas.clear(kBackground);
    auto shapes = smallShapes();
    for (auto _ : state) {
        for (const auto& s : shapes) canvas.strokePath(s.path, s.m, 2, s.color, 1);
        benchmark::DoNotOptimize(canvas.pixels().pixels.data());
    }
}

void ClearFrame(benchmark::State& state) {
    RasterCanvas canvas(kW, kH);
    canvas.clear(kBackground);
    for (auto _ : state) {
        canvas.clear(kBackground);
        benchmark::DoNotOptimize(canvas.pixels().pixels.data());
    }
}

// 200 translucent-edged 64x64 sprites at whole-pixel positions, and a full-frame background.
void Sprites(benchmark::State& state) {
    RasterCanvas canvas(kW, kH);
    canvas.clear(kBackground);
    // Opaque and as large as the canvas, so drawing it first in each iteration covers the sprites
    // of the one before.
    PixelBuffer background(kW, kH, 0xFF336699);
    PixelBuffer sprite(64, 64);
    // The translucent border is on the top and left sides: 64 * 4 + 60 * 4 = 496 of the 4096
    // pixels. The rest is opaque.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            sprite.set(x, y, (x < 4 || y < 4 ? 0x80000000u : 0xFF000000u) | std::uint32_t(x * 4 << 8));
    for (auto _ : state) {
        canvas.drawImage(background, Matrix(), 1, false);
        // The remainders scatter the sprites while keeping them whole inside the frame: sprite 20
        // lands at (724, 404).
        for (int i = 0; i < 200; ++i)
            canvas.drawImage(sprite, Matrix::translation((i * 97) % (kW - 64), (i * 53) % (kH - 64)), 1, true);
        benchmark::DoNotOptimize(canvas.pixels().pixels.data());
    }
}

void TextLines(benchmark::State& state) {
    RasterCanvas canvas(kW, kH);
    canvas.clear(kBackground);
    TextStyle style;
    style.size = 18;
    for (auto _ : state) {
        // Lines are 17 pixels apart in boxes 30 high, so neighbouring boxes overlap. The last
        // starts at 663 and ends at 693, above the bottom edge.
        for (int i = 0; i < 40; ++i)
            canvas.drawText("Score 12345  Level 7", {0, 0, 400, 30}, style, Matrix::translation(20, i * 17), 1);
        benchmark::DoNotOptimize(canvas.pixels().pixels.data());
    }
}

void GlowButton(benchmark::State& state) {
    RasterCanvas canvas(kW, kH);
    canvas.clear(kBackground);
    GlowFilter glow{0xFFFFCC00, 1, 10, 10, 2, false};
    Path button = Path::roundRect(0, 0, 200, 60, 12);
    for (auto _ : state) {
        // The button goes into a layer of its own so that the filter sees it without the
        // background. Each push needs its pop, or layers would pile up over the iterations.
        canvas.pushLayer();
        // Centres the 200x60 button: (1280 - 200) / 2 = 540 and (720 - 60) / 2 = 330.
        canvas.fillPath(button, Matrix::translation(540, 330), 0xFFFFFFFF, 1);
        canvas.popLayer(&glow, 1);
        benchmark::DoNotOptimize(canvas.pixels().pixels.data());
    }
}

}  // namespace

// One iteration is a whole batch, so 1000 us here would mean 0.5 us for each of the 2000 shapes.
BENCHMARK(SmallShapesOpaque)->Unit(benchmark::kMicrosecond);
BENCHMARK(SmallShapesTranslucent)->Unit(benchmark::kMicrosecond);
BENCHMARK(SmallShapesStroked)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClearFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(TextLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(GlowButton)->Unit(benchmark::kMicrosecond);
