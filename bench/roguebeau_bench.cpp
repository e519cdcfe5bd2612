// One whole level of Roguebeau played headless by the tests' careful player through the real
// module (built beside it): level 1 from its start to the win screen, with and without drawing
// every frame into the software raster. Reports the CPU time per simulated minute.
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

void BM_RoguebeauLevel(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    pgtest::Harness h(1024, 768);
    pg::SaveStore::setDataDirectory(std::filesystem::temp_directory_path() / "roguebeau_bench");
    auto slot = std::make_shared<pg::ModuleSlot>();
    slot->setName("slot");
    h.stage().addChild(slot);
    rbx_test::Player player(h, [&slot] { return slot->content(); });
    pg::RasterCanvas canvas(1024, 768);
    if (draw) h.runtime().setRenderHook([&] { h.stage().renderTo(canvas); });
    std::int64_t cpu = 0, simulated = 0;
    for (auto _ : state) {
        slot->load("Roguebeau");
        if (!slot->content()) {
            state.SkipWithError("the Roguebeau module is not beside the benchmark");
            break;
        }
        h.frames(3);
        player.tap("IntroScreen.playBtn");
        player.playTutorial();
        const std::int64_t from = cpuNs(), start = h.now();
        player.playLevel(rbx_test::Player::Style::Careful);
        cpu += cpuNs() - from;
        simulated += h.now() - start;
        if (player.screen() != "LevelWinScreen") {
            state.SkipWithError("the careful player did not win level 1");
            break;
        }
        slot->unloadAndStop();
        pg::log::clearRecent();
    }
    h.runtime().setRenderHook(nullptr);
    if (simulated > 0) {
        state.counters["cpu_ms_per_sim_minute"] = double(cpu) / 1e6 / (double(simulated) / 60e6);
        state.counters["sim_s_per_level"] = double(simulated) / 1e6 / double(state.iterations());
    }
}

}  // namespace

BENCHMARK(BM_RoguebeauLevel)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
