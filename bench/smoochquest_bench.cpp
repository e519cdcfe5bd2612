// One whole level of Smoochquest (120 s on the clock at 24 frames per second) played headless by
// a scripted player through the real module, with and without drawing every frame into the
// software raster. Reports the CPU time per simulated minute.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <memory>
#include <string>

#include "harness.hpp"
#include "pg/log.hpp"
#include "pg/module.hpp"
#include "pg/raster_canvas.hpp"
#include "pg/save_store.hpp"
#include "pg/text_box.hpp"

namespace {

std::int64_t cpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

constexpr const char* kUi = "slot.Main.GameScreen.GameScreenUI.";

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
    const bool draw = state.range(0) != 0;
    pgtest::Harness h(800, 480);
    pg::SaveStore::setDataDirectory(std::filesystem::temp_directory_path() / "smoochquest_bench");
    auto slot = std::make_shared<pg::ModuleSlot>();
    slot->setName("slot");
    h.stage().addChild(slot);
    pg::RasterCanvas canvas(800, 480);
    if (draw) h.runtime().setRenderHook([&] { h.stage().renderTo(canvas); });
    std::int64_t cpu = 0;
    for (auto _ : state) {
        slot->load("Smoochquest");
        if (!slot->content()) {
            state.SkipWithError("the Smoochquest module is not beside the benchmark");
            break;
        }
        slot->moduleDomain()->random().reseed(1);
        const std::int64_t from = cpuNs();
        playOneLevel(h);
        cpu += cpuNs() - from;
        slot->unloadAndStop();
        pg::log::clearRecent();
    }
    h.runtime().setRenderHook(nullptr);
    state.counters["cpu_ms_per_sim_minute"] = double(cpu) / 1e6 / (double(state.iterations()) * 2.0);
}

}  // namespace

BENCHMARK(BM_SmoochquestLevel)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
