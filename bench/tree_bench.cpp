// One headless frame of the display tree (tick: advance every clip, enter-frame dispatch; then
// render to an 800x480 raster) against drawing the same shapes straight to the raster, in
// interleaved rounds. Also the heap the clips take, per clip.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "pg/display/art.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/raster/raster_canvas.hpp"
#include "fixed_places.hpp"
#include "rounds.hpp"

namespace {

using namespace pg;
using pgbench::threadCpuNs;

constexpr int kW = 800, kH = 480;
constexpr int kSize = 12;
constexpr Argb kStageColor = 0xFF202830, kDotColor = 0xFF33AA55;

// A two-frame symbol holding one 12x12 square on both frames.
constexpr const char* kArt = R"({"symbols": {"Dot": {"frames": 2,
    "children": [{"rect": [0, 0, 12, 12], "fill": "#33AA55"}]}}})";

std::size_t heapInUse() { return mallinfo2().uordblks; }

// n fixed pseudo-random places (sub-pixel) over the stage.
std::vector<Point> places(int n) {
    std::vector<Point> out;
    pgbench::FixedPlaces places(2024);
    for (int i = 0; i < n; ++i) out.push_back({places.next(kW - kSize), places.next(kH - kSize)});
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
        std::vector<std::shared_ptr<Node>> clips;
        const std::size_t before = heapInUse();
        for (const Point& p : at) {
            auto clip = makeSymbol("Dot");
            clip->setPosition(p.x, p.y);
            stage.addChild(clip);
            clips.push_back(clip);
        }
        bytesPerClip = double(heapInUse() - before - clips.capacity() * sizeof clips[0]) / double(at.size());
        first = clips.front();
        for (std::size_t i = 1; i < clips.size(); i += 2)
            clips[i]->listen(events::frame, Handler::token(&listenerCalls, "count", [this](Event&) { ++listenerCalls; }));
        rt.setRenderHook([this, &stage] {
            std::int64_t t0 = threadCpuNs();
            stage.renderTo(canvas);
            renderNs += threadCpuNs() - t0;
        });
    }
    ~Scene() {
        Runtime::get().reset();
        Domain::host().setArt(nullptr);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Moved there and back before a walked frame: the picture stays, the tree counts as changed.
    void nudge() {
        const double x = first->x();
        first->setX(x + 1);
        first->setX(x);
    }

    RasterCanvas canvas{kW, kH};
    std::shared_ptr<Node> first;
    double bytesPerClip = 0;
    std::int64_t renderNs = 0;
    std::int64_t listenerCalls = 0;
};

void TreeFrame(benchmark::State& state) {
    const auto at = places(int(state.range(0)));
    Scene scene(at);
    Runtime& rt = Runtime::get();

    // The baseline must draw exactly what the tree draws, or the ratio means nothing: on the
    // first frame, which walks the tree, and on the next ones, which replay what it drew.
    RasterCanvas straight(kW, kH);
    drawStraight(straight, at);
    for (int i = 0; i < 3; ++i) {
        rt.step();
        if (straight.pixels().pixels != scene.canvas.pixels().pixels) {
            state.SkipWithError("the straight drawing differs from the tree's");
            return;
        }
    }
    const int framesPerRound = at.size() >= 20000 ? 2 : at.size() >= 2000 ? 10 : 50;
    const int rounds = 15;
    std::vector<double> render, walkedRender;
    std::int64_t framesBefore = rt.frameCount(), callsBefore = scene.listenerCalls;
    for (auto _ : state) {
        auto medians = pgbench::interleaved(rounds, {
            [&] {
                scene.renderNs = 0;
                for (int i = 0; i < framesPerRound; ++i) rt.step();
                render.push_back(double(scene.renderNs));
            },
            [&] {
                scene.renderNs = 0;
                for (int i = 0; i < framesPerRound; ++i) {
                    scene.nudge();
                    rt.step();
                }
                walkedRender.push_back(double(scene.renderNs));
            },
            [&] {
                for (int i = 0; i < framesPerRound; ++i) {
                    drawStraight(straight, at);
                    benchmark::DoNotOptimize(straight.pixels().pixels.data());
                }
            },
        });
        const double tree = medians[0] / framesPerRound / 1000, walked = medians[1] / framesPerRound / 1000,
                     flat = medians[2] / framesPerRound / 1000;
        const double renderUs = pgbench::median(render) / framesPerRound / 1000;
        const double walkedRenderUs = pgbench::median(walkedRender) / framesPerRound / 1000;
        state.counters["frame_us"] = tree;
        state.counters["render_us"] = renderUs;
        state.counters["straight_us"] = flat;
        state.counters["frame_ratio"] = tree / flat;
        state.counters["render_ratio"] = renderUs / flat;
        state.counters["walked_frame_ratio"] = walked / flat;
        state.counters["walked_render_ratio"] = walkedRenderUs / flat;
        state.counters["heap_bytes_per_clip"] = scene.bytesPerClip;
    }
    const std::int64_t frames = rt.frameCount() - framesBefore;
    if (scene.listenerCalls - callsBefore != frames * (std::int64_t(at.size()) / 2))
        state.SkipWithError("a step was not exactly one frame with every listener called");
}

}  // namespace

BENCHMARK(TreeFrame)->Arg(200)->Arg(2000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMicrosecond);
