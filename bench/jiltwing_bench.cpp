// One whole level of Jiltwing (level 4: five couples, the principal's walks, the geek) played
// headless to its win by the scripted player through the real module, with and without drawing
// every frame into the software raster. Reports the CPU time per simulated minute.
#include <filesystem>

#include "module_bench.hpp"
#include "pg/display/domain.hpp"
#include "pg/services/save_store.hpp"
#include "player.hpp"

namespace {

void BM_JiltwingLevel(benchmark::State& state) {
    pgtest::Harness h(650, 500);
    pg::SaveStore::setDataDirectory(std::filesystem::temp_directory_path() / "jiltwing_bench");
    pgbench::BenchSlot slot(h, state.range(0) != 0);
    jwg_test::Player player(h, [&] { return h.stage().get<pg::Clip>("slot.jiltwing.game_mc"); });
    std::int64_t cpu = 0, simulated = 0;
    for (auto _ : state) {
        if (!slot.load(state, "jiltwing")) break;
        if (!player.waitFor([&] { return player.label() == "titleScreen"; }, 24)) {
            state.SkipWithError("the jiltwing module did not reach its title");
            break;
        }
        slot->moduleDomain()->random().reseed(1);
        {
            // The jump is the module's own, as a button of the game would make it.
            pg::Domain::Scope module(*slot->moduleDomain());
            player.game()->showFrame("level4");
        }
        const std::int64_t from = pgbench::cpuNs(), start = h.now();
        if (player.playLevel() != "gameComplete") {
            state.SkipWithError("the scripted player did not win level 4");
            break;
        }
        cpu += pgbench::cpuNs() - from;
        simulated += h.now() - start;
        slot.unload();
    }
    pgbench::reportSimulated(state, cpu, simulated, "sim_s_per_level");
}

}  // namespace

BENCHMARK(BM_JiltwingLevel)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
