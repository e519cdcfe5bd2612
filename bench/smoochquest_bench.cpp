// One whole level of Smoochquest (120 s on the clock at 24 frames per second) played headless by
// a scripted player through the real module, with and without drawing every frame into the
// software raster. Reports the CPU time per simulated minute.
#include <filesystem>
#include <string>

#include "module_bench.hpp"
#include "pg/display/text_box.hpp"
#include "pg/services/save_store.hpp"

namespace {

constexpr const char* kUi = "slot.Main.GameScreen.GameScreenUI.";
// Every level played runs for its full 120 s.
constexpr std::int64_t kLevelUs = 120'000'000;

// Title to the end of level 1: kisses while every onlooker is idle for the first 30 s, then
// waits for the clock to run out, so every level lasts the full 120 s.
void playOneLevel(pgtest::Harness& h) {
    h.tap("slot.Main.StartScreen.StartScreenUI.play_btn");
    h.tap("slot.Main.LevelStartScreen.LevelStartScreenUI.start_btn");
    h.tap(std::string(kUi) + "inst_popup.continue_btn");
    h.tap(std::string(kUi) + "inst_popup.continue_btn");
    auto holder = h.find(std::string(kUi) + "holder_mc");
    auto time = std::dynamic_pointer_cast<pg::TextBox>(h.find(std::string(kUi) + "hud_mc.time_txt"));
    auto scene = std::dynamic_pointer_cast<pg::Container>(h.find(std::string(kUi) + "holder_mc.LevelUI_1"));
    bool holding = false;
    while (h.find("slot.Main.GameScreen")) {
        bool safe = std::stoi(time->text()) > 90;
        for (int k = 1; k <= 3 && safe; ++k)
            safe = std::static_pointer_cast<pg::Clip>(scene->child("obstacle" + std::to_string(k)))->frameLabel() == "idle";
        if (holding && !safe) h.release(*holder);
        if (!holding && safe) h.press(*holder);
        holding = safe;
        h.ms(100);
    }
}

void BM_SmoochquestLevel(benchmark::State& state) {
    pgtest::Harness h(800, 480);
    pg::SaveStore::setDataDirectory(std::filesystem::temp_directory_path() / "smoochquest_bench");
    pgbench::BenchSlot slot(h, state.range(0) != 0);
    std::int64_t cpu = 0;
    for (auto _ : state) {
        if (!slot.load(state, "Smoochquest")) break;
        slot->moduleDomain()->random().reseed(1);
        const std::int64_t from = pgbench::cpuNs();
        playOneLevel(h);
        cpu += pgbench::cpuNs() - from;
        slot.unload();
    }
    pgbench::reportSimulated(state, cpu, std::int64_t(state.iterations()) * kLevelUs);
}

}  // namespace

BENCHMARK(BM_SmoochquestLevel)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
