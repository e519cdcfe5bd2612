// One whole level of Roguebeau played headless by the tests' careful player through the real
// module (built beside it): level 1 from its start to the win screen, with and without drawing
// every frame into the software raster. Reports the CPU time per simulated minute.
#include <filesystem>

#include "module_bench.hpp"
#include "pg/services/save_store.hpp"
#include "player.hpp"

namespace {

void BM_RoguebeauLevel(benchmark::State& state) {
    pgtest::Harness h(1024, 768);
    pg::SaveStore::setDataDirectory(std::filesystem::temp_directory_path() / "roguebeau_bench");
    pgbench::BenchSlot slot(h, state.range(0) != 0);
    rbx_test::Player player(h, [&slot] { return slot->content(); });
    std::int64_t cpu = 0, simulated = 0;
    for (auto _ : state) {
        if (!slot.load(state, "Roguebeau")) break;
        h.frames(3);
        player.tap("IntroScreen.playBtn");
        player.playTutorial();
        const std::int64_t from = pgbench::cpuNs(), start = h.now();
        player.playLevel(rbx_test::Player::Style::Careful);
        cpu += pgbench::cpuNs() - from;
        simulated += h.now() - start;
        if (player.screen() != "LevelWinScreen") {
            state.SkipWithError("the careful player did not win level 1");
            break;
        }
        slot.unload();
    }
    pgbench::reportSimulated(state, cpu, simulated, "sim_s_per_level");
}

}  // namespace

BENCHMARK(BM_RoguebeauLevel)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
