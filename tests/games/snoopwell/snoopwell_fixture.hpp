#pragma once
// Runs Snoopwell headless on a 1280x720 stage: either the real module in a slot (fresh statics
// at every load, stores carried over) or in process from the game's code, so that a test can read
// the game clip's fields. A stand-in for the host's main class counts checkInterstitial calls,
// and one log keeps what the game says to the host in order: analytics texts, "> " stage events
// and "checkInterstitial()".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/game_mc.hpp"
#include "harness.hpp"
#include "kit/sound_manager.hpp"
#include "module_setup.hpp"
#include "pg/analytics.hpp"
#include "pg/app.hpp"
#include "pg/art.hpp"
#include "pg/mixer.hpp"
#include "pg/module.hpp"
#include "pg/save_store.hpp"
#include "pg/stage.hpp"
#include "root/document_class.hpp"

namespace sw_test {

inline const std::vector<std::string> kHostRequests = {"SHOWTOPBANNER", "HIDEBANNER", "CHECKINTERSTITIAL",
                                                       "SHOWMOREGAMES", "RATEUS", "FEEDBACK", "RATEAPP",
                                                       "HIDEYOYO", "SHOWYOYO"};
using Lines = std::vector<std::string>;

inline std::filesystem::path freshDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("snoopwell_tests_" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

class Fixture : public ::testing::Test {
protected:
    pgtest::Harness h{1280, 720};
    std::shared_ptr<pg::Container> slot;

    Fixture() {
        freshStores();
        pg::Analytics::get().reset();
        pg::Domain::host().exposeCall("PackageClass.checkInterstitial", [this] { note("checkInterstitial()"); });
        for (const auto& name : kHostRequests)
            h.stage().listen(name, pg::Handler::token(this, "request", [this](pg::Event& e) { note("> " + e.type()); }));
    }
    ~Fixture() override {
        drop();
        pg::Domain::host().exposeCall("PackageClass.checkInterstitial", [] {});
        pg::SaveStore::closeAll();
    }

    // Empty stores from now on, as on a device where the game never ran.
    void freshStores() {
        pg::SaveStore::closeAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        pg::SaveStore::setDataDirectory(freshDataDir(std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                                                     std::to_string(runs_++)));
    }

    // ---- starting the game
    // The real module, as the host loads it: it reaches its game frame by itself.
    void loadModule() {
        drop();
        auto module = std::make_shared<pg::ModuleSlot>();
        place(module);
        module->load("snoopwell");
        ASSERT_TRUE(module->content()) << "the module did not load";
        h.frames(3);
    }
    // The game's code in this process, with its statics as a fresh load leaves them.
    void startInProcess() {
        drop();
        pg::Domain::host().setArt(pg::ArtLibrary::load(pg::ModuleSlot::packageDir() / snoopwell::kArtFile));
        snoopwell::setUpModule(pg::Domain::host());
        kit::SoundManager::muteStatus = false;
        kit::SoundManager::callBack().removeAllSounds();
        place(std::make_shared<pg::Container>());
        root_ = std::dynamic_pointer_cast<snoopwell::DocumentClass>(snoopwell::makeRoot());
        slot->addChild(root_);
        pg::Runtime::get().flushScripts();
    }
    // What the module slot sends when the module file has loaded.
    void finishLoading() {
        pg::Event done(pg::events::loaded);
        root_->emit(done);
        h.frames(1);
    }
    // Stops everything the game started; stores are written as at an unload.
    void drop() {
        if (auto module = std::dynamic_pointer_cast<pg::ModuleSlot>(slot)) module->unloadAndStop();
        if (root_) {
            root_->removeFromParent();
            root_.reset();
        }
        if (slot) slot->removeFromParent();
        slot.reset();
        pg::SaveStore::closeAll();
        // The next game starts in the front at the host's rate.
        pg::App::get().activate();
        h.stage().setFrameRate(24);
    }

    snoopwell::DocumentClass& root() { return *root_; }
    snoopwell::GameMc& game() { return *root_->gameMc(); }

    // ---- the display tree, through the module's root wherever it runs
    std::shared_ptr<pg::Node> moduleRoot() {
        if (auto module = std::dynamic_pointer_cast<pg::ModuleSlot>(slot)) return module->content();
        return root_;
    }
    std::shared_ptr<pg::Node> find(const std::string& path) {
        auto r = std::dynamic_pointer_cast<pg::Container>(moduleRoot());
        return r ? r->child(path) : nullptr;
    }
    std::shared_ptr<pg::Clip> clip(const std::string& path) { return std::dynamic_pointer_cast<pg::Clip>(find(path)); }
    std::shared_ptr<pg::Clip> rootClip() { return std::dynamic_pointer_cast<pg::Clip>(moduleRoot()); }
    std::string screen() {
        auto g = clip("game_mc");
        return g ? g->label() : "";
    }
    bool tap(const std::string& path) {
        auto n = find(path);
        return n && n->visible() && h.tap(*n);
    }

    // ---- the log
    Lines take() {
        flushAnalytics();
        return std::move(log_);
    }
    void note(std::string line) {
        flushAnalytics();
        log_.push_back(std::move(line));
    }

    // A store's file as the disk holds it (null when there is none). The store stays open: it is
    // the same object the game uses.
    static nlohmann::json onDisk(const std::string& store) {
        std::ifstream in(pg::SaveStore::open(store)->file());
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }

    // ---- in process: the game clip's screens and scenes
    // The tutorial store as a finished tutorial leaves it, so that Skip shows.
    static void rememberTutorial() {
        auto store = pg::SaveStore::open(snoopwell::GameMc::kTutorialStore);
        store->set(snoopwell::GameMc::kSkipKey, true);
        store->close();
    }
    // From the intro through the instructions onto the tutorial.
    void toTutorial() {
        ASSERT_TRUE(tap("game_mc.intro_mc.play_btn"));
        ASSERT_TRUE(tap("game_mc.ins_btn"));
        ASSERT_EQ(screen(), "interactive");
    }
    // A fresh in-process game on its intro.
    void startGame() {
        startInProcess();
        finishLoading();
        ASSERT_EQ(screen(), "");
    }
    // The phone message and the status post of a level, then its scene.
    void startScene(int level) {
        root().levelSelectBtnHandler(level);
        ASSERT_EQ(screen(), "mobile");
        ASSERT_TRUE(tap("game_mc.mobile_mc.ok_mc"));
        ASSERT_TRUE(tap("game_mc.fb_status.fb_btn"));
        ASSERT_EQ(screen(), "level" + std::to_string(level));
    }
    int animFrame() {
        auto a = game().sceneAnimation();
        return a ? a->frame() : 0;
    }
    // Frames until the scene animation stands on frame f.
    void runTo(int f) {
        for (int guard = 0; guard < 2000 && game().sceneAnimation() && animFrame() < f; ++guard) h.frames(1);
    }
    // Puts the aim point at the target plus an offset, as a drag there would.
    void aim(double dx = 0, double dy = 0) {
        auto vf = game().viewfinder();
        auto t = game().target();
        ASSERT_TRUE(vf && t);
        pg::Point p = game().toGame(*t);
        vf->setPosition(p.x - 100 + dx, p.y - 73.5 + dy);
    }
    // Drags the viewfinder by a distance in game units, holding it by its body.
    void drag(double dx, double dy, bool release = true) {
        auto vf = game().viewfinder();
        pg::Point from = vf->toStage({10, 8});
        pg::Point to = vf->toStage({10 + dx, 8 + dy});
        h.pressAt(from.x, from.y);
        h.moveTo(to.x, to.y);
        if (release) h.releaseAt(to.x, to.y);
    }
    bool shoot() {
        auto s = game().shutter();
        return s && h.tap(*s);
    }
    int mark(const std::string& slot) {
        auto m = clip("game_mc." + slot + ".result_box");
        return m ? m->frame() : 0;
    }

    std::vector<std::string> soundsStarted() {
        std::vector<std::string> out;
        for (const auto& r : pg::Mixer::instance().history())
            if (r.what == "start") out.push_back(r.name);
        return out;
    }
    // The sounds playing now, by name.
    std::vector<std::string> playing() {
        std::vector<std::string> out;
        for (const auto& s : kit::SoundManager::callBack().inGameSound()) out.push_back(s->linkName());
        return out;
    }

private:
    void place(std::shared_ptr<pg::Container> area) {
        slot = std::move(area);
        slot->setName("slot");
        h.stage().addChild(slot);
    }
    void flushAnalytics() {
        const auto& all = pg::Analytics::get().events();
        for (; seen_ < all.size(); ++seen_) log_.push_back(all[seen_].name);
    }
    std::shared_ptr<snoopwell::DocumentClass> root_;
    Lines log_;
    std::size_t seen_ = 0;
    int runs_ = 0;
};

}  // namespace sw_test
