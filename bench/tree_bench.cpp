// One headless frame of the display tree (tick: advance every clip, enter-frame dispatch; then
// render to a 1280x720 raster) against drawing the same shapes straight to the raster.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "pg/display/art.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/raster/raster_canvas.hpp"

namespace {

using namespace pg;

constexpr int kW = 1280, kH = 720;
constexpr int kSize = 12;
constexpr Argb kStageColor = 0xFF202830, kDotColor = 0xFF33AA55;

// A two-frame symbol holding one 12x12 square on both frames.
constexpr const char* kArt = R"({"symbols": {"Dot": {"frames": 2,
    "children": [{"rect": [0, 0, 12, 12], "fill": "#33AA55"}]}}})";

std::int64_t cpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// n fixed pseudo-random places (sub-pixel) over the stage.
std::vector<Point> places(int n) {
    std::vector<Point> out;
    std::uint32_t seed = 2024;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return double((seed >> 8) % std::uint32_t(range * 16)) / 16;
    };
    for (int i = 0; i < n; ++i) out.push_back({next(kW - kSize), next(kH - kSize)});
    return out;
}

// What Stage::renderTo draws, without the tree.
void drawStraight(RasterCanvas& canvas, const std::vector<Point>& at) {
    static const Path square = Path::rect(0, 0, kSize, kSize);
    canvas.clear(kStageColor);
    canvas.pushClip({0, 0, kW, kH});
    for (const Point& p : at) canvas.fillPath(square, Matrix::translation(p.x, p.y), kDotColor, 1);
    canvas.popClip();
}

// A fresh runtime with n playing clips on the stage, half of them listening to every frame.
class Scene {
public:
    explicit Scene(const std::vector<Point>& at) {
        Runtime& rt = Runtime::get();
        rt.reset();
        Domain::host().setArt(ArtLibrary::parse(kArt, "tree-bench.json"));
        Stage& stage = rt.stage();
        stage.setStageSize(kW, kH);
        stage.setWindowSize(kW, kH);
        stage.setColor(kStageColor);
        stage.setFrameRate(24);
        for (std::size_t i = 0; i < at.size(); ++i) {
            auto clip = makeSymbol("Dot");
            clip->setPosition(at[i].x, at[i].y);
            if (i % 2) clip->listen(events::frame, Handler::token(&listenerCalls, "count", [this](Event&) { ++listenerCalls; }));
            stage.addChild(clip);
        }
        rt.setRenderHook([this, &stage] {
            std::int64_t t0 = cpuNs();
            stage.renderTo(canvas);
            renderNs += cpuNs() - t0;
        });
    }
    ~Scene() {
        Runtime::get().reset();
        Domain::host().setArt(nullptr);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    RasterCanvas canvas{kW, kH};
    std::int64_t renderNs = 0;
    std::int64_t listenerCalls = 0;
};

void TreeFrame(benchmark::State& state) {
    const auto at = places(int(state.range(0)));
    Scene scene(at);
    Runtime& rt = Runtime::get();

    // The baseline must draw exactly what the tree draws, or the ratio means nothing.
    rt.step();
    RasterCanvas straight(kW, kH);
    drawStraight(straight, at);
    if (straight.pixels().pixels != scene.canvas.pixels().pixels) {
        state.SkipWithError("the straight drawing differs from the tree's");
        return;
    }
    scene.renderNs = 0;
    scene.listenerCalls = 0;
    std::int64_t framesBefore = rt.frameCount();

    std::int64_t t0 = cpuNs();
    for (auto _ : state) rt.step();
    std::int64_t treeNs = cpuNs() - t0;

    const auto frames = std::int64_t(state.iterations());
    if (rt.frameCount() - framesBefore != frames || scene.listenerCalls != frames * (std::int64_t(at.size()) / 2)) {
        state.SkipWithError("a step was not exactly one frame with every listener called");
        return;
    }
    t0 = cpuNs();
    for (std::int64_t i = 0; i < frames; ++i) {
        drawStraight(straight, at);
        benchmark::DoNotOptimize(straight.pixels().pixels.data());
    }
    std::int64_t straightNs = cpuNs() - t0;

    auto perFrameUs = [frames](std::int64_t ns) { return double(ns) / double(frames) / 1000.0; };
    state.counters["frame_us"] = perFrameUs(treeNs);
    state.counters["tick_us"] = perFrameUs(treeNs - scene.renderNs);
    state.counters["render_us"] = perFrameUs(scene.renderNs);
    state.counters["straight_us"] = perFrameUs(straightNs);
    state.counters["ratio"] = double(treeNs) / double(straightNs);
}

}  // namespace

BENCHMARK(TreeFrame)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
