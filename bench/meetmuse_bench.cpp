// One whole round of Meetmuse (title, intro, five questions answered by three dates, the grid,
// the choice, the reveal, Yes and play again; about 50 s on the clock at 24 frames per second)
// played headless by the scripted player through the real module, with and without drawing every
// frame into the software raster. Reports the CPU time per simulated minute.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <memory>

#include "harness.hpp"
#include "pg/defaults.hpp"
#include "pg/log.hpp"
#include "pg/module.hpp"
#include "pg/raster_canvas.hpp"
#include "pg/save_store.hpp"
#include "pg/settings.hpp"
#include "player.hpp"

namespace {

std::int64_t cpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void BM_MeetmuseRound(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    pgtest::Harness h(1024, 600);
    pg::log::setEcho(false);
    pg::SaveStore::setDataDirectory(std::filesystem::temp_directory_path() / "meetmuse_bench");
    // The module's connectivity probe fails at once instead of going out.
    pg::Settings::instance().set(pg::setting::probeUrl, "http://127.0.0.1:1/");
    auto slot = std::make_shared<pg::ModuleSlot>();
    slot->setName("slot");
    h.stage().addChild(slot);
    pg::RasterCanvas canvas(1024, 600);
    if (draw) h.runtime().setRenderHook([&] { h.stage().renderTo(canvas); });
    mm_test::Player player(h, [&] {
        auto root = std::dynamic_pointer_cast<pg::Container>(slot->content());
        return root ? root->get<pg::Clip>("game_mc") : nullptr;
    });
    std::int64_t cpu = 0, simulated = 0;
    for (auto _ : state) {
        slot->load("meetmuse");
        if (!slot->content()) {
            state.SkipWithError("the meetmuse module is not beside the benchmark");
            break;
        }
        slot->moduleDomain()->random().reseed(1);
        const std::int64_t from = cpuNs(), clock = h.now();
        h.frames(2);
        player.playTitle();
        player.round({3, 9, 1, 6, 10}, 2, true);
        player.playAgain(true);
        cpu += cpuNs() - from;
        simulated += h.now() - clock;
        if (player.section() != "INFO") {
            state.SkipWithError("the round did not reach the information screen again");
            break;
        }
        slot->unloadAndStop();
        pg::log::clearRecent();
    }
    h.runtime().setRenderHook(nullptr);
    if (simulated > 0) {
        state.counters["sim_seconds_per_round"] = double(simulated) / 1e6 / double(state.iterations());
        state.counters["cpu_ms_per_sim_minute"] = double(cpu) / 1e6 / (double(simulated) / 60e6);
    }
}

}  // namespace

BENCHMARK(BM_MeetmuseRound)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
