// A game frame at 800x480 in which one clip moves: redrawing what changed against redrawing the
// whole window, frame by frame in turn on the same scene.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"
#include "pg/raster/raster_canvas.hpp"

namespace {

using namespace pg;

constexpr int kW = 800, kH = 480;

// Reads the calling thread's CPU clock, so time spent asleep or in other threads stays out of a
// difference of two readings.
std::int64_t cpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::shared_ptr<Container> shape(const Path& p, double x, double y, Argb color) {
    auto c = std::make_shared<Container>();
    c->drawing().fill(p, color);
    c->setPosition(x, y);
    return c;
}

// A backdrop, a board of tiles with labels, a HUD line, and the one piece that moves.
struct Scene {
    std::shared_ptr<Container> mover;

    // The runtime is a shared singleton, so it is reset before the scene is built and again in the
    // destructor. Two scenes alive at once would wipe each other.
    Scene() {
        Runtime& rt = Runtime::get();
        rt.reset();
        Stage& stage = rt.stage();
        stage.setStageSize(kW, kH);
        stage.setWindowSize(kW, kH);
        stage.setColor(0xFF202830);
        stage.addChild(shape(Path::rect(0, 0, kW, kH), 0, 0, 0xFFFCE4EC));
        for (int i = 0; i < 120; ++i) {
            // Fifteen columns by eight rows. Tile 119 lands at x = 20 + 14 * 52.5 = 755 and y = 60
            // + 7 * 50.5 = 413.5, so its 44x40 box ends at 799 by 453.5, inside the window.
            double x = 20 + (i % 15) * 52.5, y = 60 + (i / 15) * 50.5;
            // The largest sum, for i = 119, is 0x921023, which fits in 24 bits and leaves the
            // alpha byte at 0xFF.
            auto tile = shape(Path::roundRect(0, 0, 44, 40, 8), x, y, 0xFF000000u | std::uint32_t(0x9040B0 + i * 997));
            if (i % 3 == 0) {
                auto label = std::make_shared<TextBox>();
                label->setBox({0, 10, 44, 20});
                label->setText(std::to_string(i));
                tile->addChild(label);
            }
            stage.addChild(tile);
        }
        auto hud = std::make_shared<TextBox>();
        hud->setBox({0, 0, 400, 30});
        hud->setText("Score 1200   Time 0:42");
        hud->setPosition(20, 12);
        stage.addChild(hud);
        mover = shape(Path::ellipse(0, 0, 18, 18), 100, 240, 0xFFE91E63);
        stage.addChild(mover);
        stage.setFrameRate(30);
    }
    ~Scene() { Runtime::get().reset(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

void OneMovingClip(benchmark::State& state) {
    Scene scene;
    Runtime& rt = Runtime::get();
    Stage& stage = rt.stage();
    RasterCanvas kept(kW, kH), whole(kW, kH);
    // Done ahead of the timing, so the loop's first partial redraw starts from a complete picture.
    stage.renderChanges(kept);
    std::int64_t damageNs = 0, wholeNs = 0, idleNs = 0, frames = 0;
    double x = 100;
    for (auto _ : state) {
        // The piece wraps to 100 after reaching 701.25, while y swings between 180 and 300, across
        // tiles that must be repainted behind it.
        x = x > 700 ? 100 : x + 3.25;
        scene.mover->setPosition(x, 240 + 60 * std::sin(x / 40));
        rt.step();
        // The clock is read after the step, so advancing the scene is not counted in the three
        // figures.
        std::int64_t t0 = cpuNs();
        stage.renderChanges(kept);
        std::int64_t t1 = cpuNs();
        stage.renderTo(whole);
        std::int64_t t2 = cpuNs();
        stage.renderChanges(kept);   // nothing changed since
        std::int64_t t3 = cpuNs();
        damageNs += t1 - t0;
        wholeNs += t2 - t1;
        idleNs += t3 - t2;
        ++frames;
        benchmark::DoNotOptimize(kept.pixels().pixels.data());
    }
    // kept has gathered partial redraws over the whole run, so a stale patch from an earlier frame
    // that nothing has painted over since shows up here too.
    if (kept.pixels().pixels != whole.pixels().pixels) {
        state.SkipWithError("the frame redrawn in part differs from the whole one");
        return;
    }
    auto us = [frames](std::int64_t ns) { return double(ns) / double(frames) / 1000.0; };
    state.counters["damage_us"] = us(damageNs);
    state.counters["whole_us"] = us(wholeNs);
    state.counters["unchanged_us"] = us(idleNs);
    state.counters["whole_per_damage"] = double(wholeNs) / double(damageNs);
}

}  // namespace

BENCHMARK(OneMovingClip)->Unit(benchmark::kMicrosecond);
