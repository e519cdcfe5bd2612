// One whole camera scene of Snoopwell (level 1, 880 frames: 36.7 s at 24 frames per second)
// played headless through the real module: three photos drawn into bitmaps, then the scene runs
// to its last frame and its win clip. With and without drawing every frame into the software
// raster. Reports the CPU time per simulated minute.
#include <filesystem>
#include <memory>
#include <string>

#include "module_bench.hpp"
#include "pg/display/clip.hpp"
#include "pg/services/save_store.hpp"

namespace {

// The module's root in its slot.
std::shared_ptr<pg::Container> gRoot;

std::shared_ptr<pg::Node> find(const std::string& path) { return gRoot ? gRoot->child(path) : nullptr; }

bool tap(pgtest::Harness& h, const std::string& path) {
    auto n = find(path);
    return n && h.tap(*n);
}

std::string screen() {
    auto game = std::dynamic_pointer_cast<pg::Clip>(find("game_mc"));
    return game ? game->label() : "";
}

// Drags the viewfinder by its body until its aim point lies on the target.
void aim(pgtest::Harness& h) {
    auto vf = find("game_mc.mask_mc");
    auto target = find("game_mc.gender_mc.ani_mc.point_mc");
    if (!vf || !target) return;
    pg::Point grab = vf->toStage({10, 8});
    pg::Point at = vf->toStage({100, 73.5});
    pg::Point on = target->toStage({0, 0});
    h.pressAt(grab.x, grab.y);
    h.moveTo(grab.x + on.x - at.x, grab.y + on.y - at.y);
    h.releaseAt(grab.x + on.x - at.x, grab.y + on.y - at.y);
}

// From the intro to the start of the football scene (the tutorial skipped).
bool openScene(pgtest::Harness& h) {
    for (const char* path : {"game_mc.intro_mc.play_btn", "game_mc.ins_btn", "game_mc.skip_mc", "LVXLevelSelect.level_1.btn",
                             "game_mc.mobile_mc.ok_mc", "game_mc.fb_status.fb_btn"})
        if (!tap(h, path)) return false;
    return screen() == "level1";
}

// Three photos whenever the camera is armed with the target in view, then to the win screen.
// Returns the frames played.
std::int64_t playScene(pgtest::Harness& h) {
    const std::int64_t first = h.runtime().frameCount();
    int photos = 0;
    while (screen() == "level1") {
        auto marker = find("game_mc.click_mc");
        if (photos < 3 && marker && marker->visible() && find("game_mc.gender_mc.ani_mc.point_mc")) {
            aim(h);
            h.frames(1);
            aim(h);
            tap(h, "game_mc.mask_mc.clickBtn");
            ++photos;
        }
        h.frames(1);
    }
    return h.runtime().frameCount() - first;
}

void BM_SnoopwellScene(benchmark::State& state) {
    pgtest::Harness h(1280, 720);
    auto data = std::filesystem::temp_directory_path() / "snoopwell_bench";
    std::filesystem::remove_all(data);
    pg::SaveStore::setDataDirectory(data);
    {
        // A tutorial finished before, so that Skip shows.
        auto tutorial = pg::SaveStore::open("snoopwell");
        tutorial->set("skip", true);
        tutorial->close();
    }
    pgbench::BenchSlot slot(h, state.range(0) != 0);
    std::int64_t cpu = 0, frames = 0;
    for (auto _ : state) {
        if (!slot.load(state, "snoopwell")) break;
        h.frames(3);
        gRoot = std::dynamic_pointer_cast<pg::Container>(slot->content());
        if (!openScene(h)) {
            state.SkipWithError("the Snoopwell module did not reach its scene");
            break;
        }
        const std::int64_t from = pgbench::cpuNs();
        frames += playScene(h);
        cpu += pgbench::cpuNs() - from;
        if (screen() != "levelWin") {
            state.SkipWithError("the scripted scene was not won");
            break;
        }
        gRoot.reset();
        slot.unload();
    }
    // The scene runs at 24 frames per second.
    pgbench::reportSimulated(state, cpu, frames * 1'000'000 / 24);
}

}  // namespace

BENCHMARK(BM_SnoopwellScene)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
