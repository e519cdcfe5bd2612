// One whole level of Jiltwing (level 4: five couples, the principal's walks, the geek) played
// headless to its win by the scripted player through the real module, with and without drawing
// every frame into the software raster. Reports the CPU time per simulated minute.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <memory>

#include "harness.hpp"
#include "pg/domain.hpp"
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

void BM_JiltwingLevel(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    pgtest::Harness h(650, 500);
    pg::SaveStore::setDataDirectory(std::filesystem::temp_directory_path() / "jiltwing_bench");
    auto slot = std::make_shared<pg::ModuleSlot>();
    slot->setName("slot");
    h.stage().addChild(slot);
    pg::RasterCanvas canvas(650, 500);
    if (draw) h.runtime().setRenderHook([&] { h.stage().renderTo(canvas); });
    jwg_test::Player player(h, [&] { return h.stage().get<pg::Clip>("slot.jiltwing.game_mc"); });
    std::int64_t cpu = 0, simulated = 0;
    for (auto _ : state) {
        slot->load("jiltwing");
        if (!slot->content() || !player.waitFor([&] { return player.label() == "titleScreen"; }, 24)) {
            state.SkipWithError("the jiltwing module is not beside the benchmark");
            break;
        }
        slot->moduleDomain()->random().reseed(1);
        {
            // The jump is the module's own, as a button of the game would make it.
            pg::Domain::Scope module(*slot->moduleDomain());
            player.game()->showFrame("level4");
        }
        const std::int64_t from = cpuNs(), start = h.now();
        if (player.playLevel() != "gameComplete") {
            state.SkipWithError("the scripted player did not win level 4");
            break;
        }
        cpu += cpuNs() - from;
        simulated += h.now() - start;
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

BENCHMARK(BM_JiltwingLevel)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
