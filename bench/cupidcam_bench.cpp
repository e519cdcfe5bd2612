// One whole camera level of Cupidcam (level 2, the office) played headless by the scripted
// player through the real module: four photos of the four targets as they appear, then the end
// 20 frames after the fourth thumbnail. With and without drawing every frame into the software
// raster. Reports the CPU time per simulated minute.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <memory>

#include "harness.hpp"
#include "pg/log.hpp"
#include "pg/module.hpp"
#include "pg/raster_canvas.hpp"
#include "pg/save_store.hpp"
#include "player.hpp"

namespace {

std::int64_t cpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// A store in which every level is open, so the level select offers level 2 at once.
void openEveryLevel() {
    auto store = pg::SaveStore::open("1308");
    store->set("previouslyViewed", true);
    store->set("levelLockedArray", pg::Value::array({0, false, false, false, false}));
    store->flush();
    store->close();
}

void BM_CupidcamLevel(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    pgtest::Harness h(1000, 650);
    auto dir = std::filesystem::temp_directory_path() / "cupidcam_bench";
    std::filesystem::remove_all(dir);
    pg::SaveStore::setDataDirectory(dir);
    auto slot = std::make_shared<pg::ModuleSlot>();
    slot->setName("slot");
    h.stage().addChild(slot);
    pg::RasterCanvas canvas(1000, 650);
    if (draw) h.runtime().setRenderHook([&] { h.stage().renderTo(canvas); });
    ccr_test::Player p(h, [&] { return slot->content(); });
    std::int64_t cpu = 0, simulated = 0;
    for (auto _ : state) {
        openEveryLevel();
        slot->load("cupidcam");
        if (!slot->content()) {
            state.SkipWithError("the cupidcam module is not beside the benchmark");
            break;
        }
        h.frames(1);
        p.tap("playBtn");
        p.tap("anim_mc.proceed_mc");
        const std::int64_t from = cpuNs(), start = h.now();
        p.tap("level_2");
        p.photos(4);
        while (p.label() == "lblgame") h.frames(1);
        cpu += cpuNs() - from;
        simulated += h.now() - start;
        if (p.label() != "game_completed") {
            state.SkipWithError("the scripted player did not win the level");
            break;
        }
        slot->unloadAndStop();
        pg::SaveStore::closeAll();
        pg::log::clearRecent();
    }
    h.runtime().setRenderHook(nullptr);
    if (simulated > 0) {
        state.counters["sim_s_per_level"] = double(simulated) / 1e6 / double(state.iterations());
        state.counters["cpu_ms_per_sim_minute"] = double(cpu) / 1e6 / (double(simulated) / 60e6);
    }
}

}  // namespace

BENCHMARK(BM_CupidcamLevel)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
