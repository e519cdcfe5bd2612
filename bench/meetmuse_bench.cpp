// One whole round of Meetmuse (title, intro, five questions answered by three dates, the grid,
// the choice, the reveal, Yes and play again; about 50 s on the clock at 24 frames per second)
// played headless by the scripted player through the real module, with and without drawing every
// frame into the software raster. Reports the CPU time per simulated minute.
#include <filesystem>

#include "module_bench.hpp"
#include "pg/base/log.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/save_store.hpp"
#include "pg/services/settings.hpp"
#include "player.hpp"

namespace {

void BM_MeetmuseRound(benchmark::State& state) {
    pgtest::Harness h(1024, 600);
    pg::log::setEcho(false);
    pg::SaveStore::setDataDirectory(std::filesystem::temp_directory_path() / "meetmuse_bench");
    // The module's connectivity probe fails at once instead of going out.
    pg::Settings::instance().set(pg::setting::probeUrl, "http://127.0.0.1:1/");
    pgbench::BenchSlot slot(h, state.range(0) != 0);
    mm_test::Player player(h, [&] {
        auto root = std::dynamic_pointer_cast<pg::Container>(slot->content());
        return root ? root->get<pg::Clip>("game_mc") : nullptr;
    });
    std::int64_t cpu = 0, simulated = 0;
    for (auto _ : state) {
        if (!slot.load(state, "meetmuse")) break;
        slot->moduleDomain()->random().reseed(1);
        const std::int64_t from = pgbench::cpuNs(), clock = h.now();
        h.frames(2);
        player.playTitle();
        player.round({3, 9, 1, 6, 10}, 2, true);
        player.playAgain(true);
        cpu += pgbench::cpuNs() - from;
        simulated += h.now() - clock;
        if (player.section() != "INFO") {
            state.SkipWithError("the round did not reach the information screen again");
            break;
        }
        slot.unload();
    }
    pgbench::reportSimulated(state, cpu, simulated, "sim_seconds_per_round");
}

}  // namespace

BENCHMARK(BM_MeetmuseRound)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
