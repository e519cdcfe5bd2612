#pragma once
// Runs the game's document in this process on a headless stage: the module's art from the
// package directory, its classes bound in the host domain, a stand-in for the host's dialog
// flag, and one log of what the game says to the host (analytics texts and "> " stage events)
// in the order it happened. The game clip's members are reachable for white-box checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/classes.hpp"
#include "document/document_class.hpp"
#include "flow/main.hpp"
#include "harness.hpp"
#include "kit/game_obj.hpp"
#include "kit/sound_manager.hpp"
#include "meters/health_bar.hpp"
#include "pg/analytics.hpp"
#include "pg/art.hpp"
#include "pg/module.hpp"
#include "pg/save_store.hpp"
#include "pg/stage.hpp"
#include "pg/text_box.hpp"
#include "pg/tweens.hpp"

namespace jwg_test {

inline const std::vector<std::string> kHostRequests = {"SHOWTOPBANNER", "HIDEBANNER", "CHECKINTERSTITIAL", "RATEAPP",
                                                       "RATEUS", "SHOWMOREGAMES", "FEEDBACK", "SHOWYOYO", "HIDEYOYO"};

class Jiltwing : public ::testing::Test {
protected:
    pgtest::Harness h{650, 500};
    std::shared_ptr<jiltwing::DocumentClass> doc;
    std::shared_ptr<bool> dialogUp = std::make_shared<bool>(false);

    Jiltwing() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() / "jiltwing_tests" / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dataDir_);
        pg::SaveStore::setDataDirectory(dataDir_);
        pg::Analytics::get().reset();
        auto& host = pg::Domain::host();
        host.setArt(pg::ArtLibrary::load(pg::ModuleSlot::packageDir() / "jiltwing.json"));
        jiltwing::defineClasses(host);
        kit::GameObj::useProfile(kit::Profile::Jiltwing);
        jiltwing::main::isTutorial = false;
        auto flag = dialogUp;
        host.exposeValue("PackageClass._clickDeviceBck", [flag] { return pg::Value(*flag); });
        for (const auto& name : kHostRequests)
            h.stage().listen(name, pg::Handler::token(this, "request", [this](pg::Event& e) { note("> " + e.type()); }));
        doc = std::make_shared<jiltwing::DocumentClass>();
        doc->setName("jiltwing");
        h.stage().addChild(doc);
        settle();
    }

    ~Jiltwing() override {
        kit::SoundManager::callBack().removeAllSounds();
        h.stage().removeAllChildren();
        doc.reset();
        pg::SaveStore::closeAll();
        pg::Domain::host().exposeValue("PackageClass._clickDeviceBck", [] { return pg::Value(); });
    }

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

    // ---- the log: analytics texts (with "|" and the parameter) and "> " stage events, in order
    std::vector<std::string> take() {
        flushAnalytics();
        return std::move(log_);
    }

private:
    void note(std::string line) {
        flushAnalytics();
        log_.push_back(std::move(line));
    }
    void flushAnalytics() {
        const auto& all = pg::Analytics::get().events();
        for (; seen_ < all.size(); ++seen_) {
            std::string line = all[seen_].name;
            for (const auto& [k, v] : all[seen_].params) line += " |" + k + "=" + v;
            log_.push_back(line);
        }
    }
    std::filesystem::path dataDir_;
    std::vector<std::string> log_;
    std::size_t seen_ = 0;
};

}  // namespace jwg_test
