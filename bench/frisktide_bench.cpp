// One whole level of Frisktide (level 1, its full 120 s countdown at 24 frames per second) played
// headless by a scripted player through the real module. The finger rests on the flirt boy, over
// the hint panel's hide zone, so the per-frame pixel-accurate overlap test of the pointer clip
// and the zone draws both every frame. With and without drawing every frame into the software
// raster. Reports the CPU time per simulated minute.
#include <filesystem>

#include "module_bench.hpp"
#include "pg/base/log.hpp"
#include "pg/services/save_store.hpp"
#include "player.hpp"

namespace {

// Holds the boy while the boyfriend is not looking, never distracts him: the meter fills slowly
// and the level runs to its time over.
void playWholeLevel(pgtest::Harness& h, fkt_test::Player& p) {
    auto sign = p.find("Level1.hintvisible");
    auto boyfriend = p.clip("Level1.beachBoy_mc");
    auto hint = p.find("Level1.hint_mc");
    h.press(*hint);
    h.release(*hint);
    // A point on the boy's legs, over the towel that is the hide zone.
    const double x = 340, y = 540;
    h.moveTo(x, y);
    bool holding = false;
    while (p.level() == "Level1") {
        const bool safe = !sign->visible() && boyfriend->frame() < 120;
        if (holding && !safe) h.releaseAt(x, y);
        if (!holding && safe) h.pressAt(x, y);
        holding = safe;
        h.frames(1);
    }
}

void BM_FrisktideLevel(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    pg::log::setEcho(false);
    std::int64_t cpu = 0, simulatedUs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::filesystem::temp_directory_path() / "frisktide_bench";
        std::filesystem::remove_all(dir);
        pg::SaveStore::setDataDirectory(dir);
        pgtest::Harness h(1024, 768);
        pgbench::BenchSlot slot(h, draw);
        if (!slot.load(state, "frisktide")) break;
        fkt_test::Player p(h, [&slot] { return slot->content(); });
        h.frames(3);
        p.tap("IntroScreen.playBtn");
        p.playTutorial();
        state.ResumeTiming();

        const std::int64_t from = h.now(), start = pgbench::cpuNs();
        playWholeLevel(h, p);
        cpu += pgbench::cpuNs() - start;
        simulatedUs += h.now() - from;

        state.PauseTiming();
        if (p.top() != "GameOverScreen") state.SkipWithError("the level did not end by time");
        slot->unloadAndStop();
        pg::SaveStore::closeAll();
        state.ResumeTiming();
    }
    pgbench::reportSimulated(state, cpu, simulatedUs, "simulated_s");
}
BENCHMARK(BM_FrisktideLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
