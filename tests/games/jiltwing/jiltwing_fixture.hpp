#pragma once
// Runs the game's document in this process, in a slot on a headless 650 x 500 stage: the
// module's art from the package directory, its classes bound in the host domain, a stand-in for
// the host's dialog flag, and one log of what the game says to the host (analytics texts and
// "> " stage events) in the order it happened. The game clip's members are reachable for
// white-box checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/classes.hpp"
#include "document/document_class.hpp"
#include "flow/main.hpp"
#include "game_fixture.hpp"
#include "kit/game_obj.hpp"
#include "kit/sound_manager.hpp"
#include "meters/health_bar.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"
#include "pg/display/tweens.hpp"

namespace jwg_test {

class Jiltwing : public pgtest::GameFixture {
protected:
    std::shared_ptr<jiltwing::DocumentClass> doc;

    Jiltwing() : pgtest::GameFixture({.name = "jiltwing", .stageWidth = 650, .stageHeight = 500, .dialogFlag = true}) {
        useArt("jiltwing.json");
        jiltwing::defineClasses(pg::Domain::host());
        kit::GameObj::useProfile(kit::Profile::Jiltwing);
        jiltwing::main::isTutorial = false;
        placeInProcess();
        doc = std::make_shared<jiltwing::DocumentClass>();
        doc->setName("jiltwing");
        addRoot(doc);
        settle();
    }
    ~Jiltwing() override { kit::SoundManager::callBack().removeAllSounds(); }

    static void settle() { pg::Runtime::get().flushScripts(); }

    // ---- the game
    void loaded() {
        pg::Event e(pg::events::loaded);
        doc->emit(e);
        settle();
    }
    jiltwing::main& game() { return *doc->game(); }
    // Shows a level frame as a button would, on a frame boundary.
    void startLevel(int n) {
        if (!doc->game()) loaded();
        h.frames(1);
        const std::string frame = "level" + std::to_string(n);
        if (label() == frame) game().showFrame("titleScreen");   // a jump to the frame shown does nothing
        game().showFrame(frame);
        settle();
    }
    template <class T = pg::Clip>
    std::shared_ptr<T> part(const std::string& path) {
        auto p = game().get<T>(path);
        EXPECT_TRUE(p) << "no " << path;
        return p;
    }
    std::string label() { return game().frameLabel(); }
    bool tap(const std::string& path) {
        auto n = part<pg::Node>(path);
        return n && h.tap(*n);
    }
    bool press(const std::string& path) {
        auto n = part<pg::Node>(path);
        return n && h.press(*n);
    }
    void release(const std::string& path) { h.release(*part<pg::Node>(path)); }

    // Level parts.
    std::shared_ptr<pg::Clip> girl(int couple) { return part("pair" + std::to_string(couple) + "_mc.girl_mc"); }
    std::shared_ptr<jiltwing::HealthBar> bar(int couple) {
        return part<jiltwing::HealthBar>("pair" + std::to_string(couple) + "_mc.boy_bar_mc");
    }
    std::shared_ptr<jiltwing::HealthBar> geekBar() { return part<jiltwing::HealthBar>("enemy1_mc.enemy1_bar"); }
    std::shared_ptr<jiltwing::HealthBar> girlMeter() {
        return part<jiltwing::HealthBar>("panel_mc.girl_meter_mc.girl_health_bar");
    }
    std::string boy(int couple) { return "pair" + std::to_string(couple) + "_mc.boy_mc"; }
    // Beats of the level clock (the level started on a frame boundary: ticks and frames line
    // up, the timer's first).
    void tick(int n = 1) { h.ms(1000.0 * n); }
    // Beats with the geek kept calm, for checks of everything else.
    void calmTicks(int n) {
        for (int i = 0; i < n; ++i) {
            tick();
            geekBar()->initHealth();
        }
    }
    // Frame by frame to the frame due with tick n of the level clock, the geek kept calm.
    void toTick(int n) {
        while (game().myTimer->count() < n) {
            h.frames(1);
            geekBar()->initHealth();
        }
    }
    // The couples' girls never turn (their look time is never reached), for checks of the watchers.
    void girlsNeverLook() {
        for (auto& p : game().pair_arr) p._girl_time = 1e9;
    }
    bool coupleWon(int couple) { return pg::Domain::host().tweens().animating(part("pair" + std::to_string(couple) + "_mc").get()); }
};

}  // namespace jwg_test
