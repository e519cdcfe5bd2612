// One whole camera level of Cupidcam (level 2, the office) played headless by the scripted
// player through the real module: four photos of the four targets as they appear, then the end
// 20 frames after the fourth thumbnail. With and without drawing every frame into the software
// raster. Reports the CPU time per simulated minute.
#include <filesystem>

#include "module_bench.hpp"
#include "pg/services/save_store.hpp"
#include "player.hpp"

namespace {

// A store in which every level is open, so the level select offers level 2 at once.
void openEveryLevel() {
    auto store = pg::SaveStore::open("1308");
    store->set("previouslyViewed", true);
    store->set("levelLockedArray", pg::Value::array({0, false, false, false, false}));
    store->flush();
    store->close();
}

void BM_CupidcamLevel(benchmark::State& state) {
    pgtest::Harness h(1000, 650);
    auto dir = std::filesystem::temp_directory_path() / "cupidcam_bench";
    std::filesystem::remove_all(dir);
    pg::SaveStore::setDataDirectory(dir);
    pgbench::BenchSlot slot(h, state.range(0) != 0);
    ccr_test::Player p(h, [&] { return slot->content(); });
    std::int64_t cpu = 0, simulated = 0;
    for (auto _ : state) {
        openEveryLevel();
        if (!slot.load(state, "cupidcam")) break;
        h.frames(1);
        p.tap("playBtn");
        p.tap("anim_mc.proceed_mc");
        const std::int64_t from = pgbench::cpuNs(), start = h.now();
        p.tap("level_2");
        p.photos(4);
        while (p.label() == "lblgame") h.frames(1);
        cpu += pgbench::cpuNs() - from;
        simulated += h.now() - start;
        if (p.label() != "game_completed") {
            state.SkipWithError("the scripted player did not win the level");
            break;
        }
        slot.unload();
        pg::SaveStore::closeAll();
    }
    pgbench::reportSimulated(state, cpu, simulated, "sim_s_per_level");
}

}  // namespace

BENCHMARK(BM_CupidcamLevel)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
