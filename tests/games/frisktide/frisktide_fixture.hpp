#pragma once
// Runs Frisktide on a headless stage (1024 x 768, the game's own area), either as the real
// module in a slot (fresh statics at every load) or in process from the game's code, so a test
// can reach the levels' fields. A stand-in for the host's main class offers its dialog flag, and
// one log records what the game says to the host: stage events ("> NAME") and analytics events
// ("text" or "text |Properties=value"), in the order they happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bottom/levels/level1.hpp"
#include "bottom/levels/level2.hpp"
#include "harness.hpp"
#include "main/document_class.hpp"
#include "main/game_core.hpp"
#include "main/module_setup.hpp"
#include "pg/analytics.hpp"
#include "pg/app.hpp"
#include "pg/log.hpp"
#include "pg/mixer.hpp"
#include "pg/module.hpp"
#include "pg/save_store.hpp"
#include "pg/stage.hpp"
#include "pg/text_box.hpp"
#include "screens/tutorial.hpp"

namespace fkt_test {

inline const std::vector<std::string> kHostRequests = {"SHOWTOPBANNER", "HIDEBANNER", "CHECKINTERSTITIAL", "RATEAPP",
                                                       "RATEUS", "SHOWMOREGAMES", "FEEDBACK", "SHOWYOYO", "HIDEYOYO"};
using Lines = std::vector<std::string>;

class Fixture : public ::testing::Test {
public:
    pgtest::Harness h{1024, 768};
    std::shared_ptr<pg::Container> slot;
    std::shared_ptr<bool> dialogUp = std::make_shared<bool>(false);

    Fixture() {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("frisktide_tests_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir_);
        pg::SaveStore::closeAll();
        pg::SaveStore::setDataDirectory(dataDir_);
        pg::Analytics::get().reset();
        auto flag = dialogUp;
        pg::Domain::host().exposeValue("PackageClass._clickDeviceBck", [flag] { return pg::Value(*flag); });
        for (const auto& name : kHostRequests)
            h.stage().listen(name, pg::Handler::token(this, "request", [this](pg::Event& e) { note("> " + e.type()); }));
    }
    ~Fixture() override {
        if (auto module = std::dynamic_pointer_cast<pg::ModuleSlot>(slot)) module->unloadAndStop();
        if (slot) slot->removeFromParent();
        slot.reset();
        pg::Runtime::get().flushScripts();
        frisktide::MainLevel::timer1.reset();
        pg::SaveStore::closeAll();
        pg::Domain::host().exposeValue("PackageClass._clickDeviceBck", [] { return pg::Value(); });
        std::filesystem::remove_all(dataDir_);
    }

    // ---- running the game

    // The real module, as the host loads it.
    void loadModule() {
        auto module = std::make_shared<pg::ModuleSlot>();
        place(module);
        module->load("frisktide");
        ASSERT_TRUE(module->content()) << "the module did not load";
    }
    void unloadModule() {
        if (auto module = std::dynamic_pointer_cast<pg::ModuleSlot>(slot)) module->unloadAndStop();
    }
    // The game's code in this process: art, classes and statics as after a fresh load.
    void setUpInProcess() {
        pg::Domain::host().setArt(pg::ArtLibrary::load(pg::ModuleSlot::packageDir() / "frisktide.json"));
        frisktide::setUpModule(pg::Domain::host());
        frisktide::MainLevel::timer1.reset();
        frisktide::GameCore::currentlevel = 0;
        frisktide::GameCore::sharedObjectData.reset();
    }
    // The whole game in process, up to its title screen.
    void startInProcess() {
        setUpInProcess();
        place(std::make_shared<pg::Container>());
        auto doc = std::make_shared<frisktide::DocumentClass>();
        doc->setName("root");
        slot->addChild(doc);
        pg::Event done(pg::events::loaded);
        doc->emit(done);
    }
    // One level or the tutorial alone on the stage, as the flow adds it.
    template <class L>
    std::shared_ptr<L> addAlone() {
        setUpInProcess();
        place(std::make_shared<pg::Container>());
        auto level = std::make_shared<L>();
        level->setName("level");
        slot->addChild(level);
        pg::Runtime::get().flushScripts();
        return level;
    }

    // ---- the module's tree

    std::string rootPath() const { return dynamic_cast<pg::ModuleSlot*>(slot.get()) ? "slot.DocumentClass" : "slot.root"; }
    std::shared_ptr<pg::Container> core() { return std::dynamic_pointer_cast<pg::Container>(h.find(rootPath() + ".GameCore")); }
    frisktide::GameCore& gameCore() { return dynamic_cast<frisktide::GameCore&>(*core()); }
    // Names of GameCore's children, bottom up.
    Lines screens() {
        Lines out;
        if (auto c = core())
            for (const auto& k : c->children()) out.push_back(k->name());
        return out;
    }
    std::string top() {
        auto s = screens();
        return s.empty() ? "" : s.back();
    }
    std::shared_ptr<pg::Node> find(const std::string& pathBelowCore) { return h.find(rootPath() + ".GameCore." + pathBelowCore); }
    std::shared_ptr<pg::Clip> clip(const std::string& pathBelowCore) { return std::dynamic_pointer_cast<pg::Clip>(find(pathBelowCore)); }
    bool tap(const std::string& pathBelowCore) {
        auto n = find(pathBelowCore);
        return n && h.tap(*n);
    }
    // The node of a level alone on the stage.
    std::shared_ptr<pg::Node> part(const std::string& path) { return h.find("slot.level." + path); }
    std::shared_ptr<pg::Clip> partClip(const std::string& path) { return std::dynamic_pointer_cast<pg::Clip>(part(path)); }
    bool tapPart(const std::string& path) {
        auto n = part(path);
        return n && h.tap(*n);
    }
    std::string timerText(const pg::Container& level) {
        auto t = level.get<pg::TextBox>("_tim.timer_txt");
        return t ? t->text() : "?";
    }

    // In process: past the title and the tutorial into level 1, with the first hint press made
    // when `started`.
    void toLevelOne(bool started = true) {
        startInProcess();
        ASSERT_TRUE(tap("IntroScreen.playBtn"));
        find("Tutorial")->emit("gameStart", true);
        ASSERT_EQ(top(), "PauseButton");
        if (started) pressHint();
    }
    frisktide::MainLevel& level() { return dynamic_cast<frisktide::MainLevel&>(*find(levelName())); }
    std::string levelName() {
        for (const auto& n : screens())
            if (n == "Level1" || n == "Level2") return n;
        return "";
    }
    void pressHint() {
        auto hint = find(levelName() + ".hint_mc");
        ASSERT_TRUE(hint && h.press(*hint));
        h.release(*hint);
    }
    // The level's hold target.
    std::shared_ptr<pg::Node> holdTarget() { return find(levelName() == "Level1" ? "Level1.flirtBoy_mc.boy" : "Level2.flirtBoy_mc"); }
    // A real win: one step short of a full meter, then one unseen hold.
    void winLevel() {
        auto& l = level();
        l.barCount = frisktide::MainLevel::kMeterFull - 1;
        l.slow = 0;
        auto boy = holdTarget();
        ASSERT_TRUE(boy && h.press(*boy));
        h.frames(frisktide::PlayLevel::kSlowPeriod);
        h.release(*boy);
        ASSERT_EQ(top(), "LevelWinScreen");
    }
    int countdownCount() { return frisktide::MainLevel::timer1 ? frisktide::MainLevel::timer1->count() : -1; }
    bool countdownRuns() { return frisktide::MainLevel::timer1 && frisktide::MainLevel::timer1->running(); }

    // ---- the log

    Lines take() {
        flushAnalytics();
        return std::move(log_);
    }
    std::vector<std::string> soundsStarted() {
        std::vector<std::string> out;
        for (const auto& r : pg::Mixer::instance().history())
            if (r.what == "start") out.push_back(r.name);
        return out;
    }

private:
    void place(std::shared_ptr<pg::Container> area) {
        if (slot) slot->removeFromParent();
        slot = std::move(area);
        slot->setName("slot");
        h.stage().addChild(slot);
    }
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
    Lines log_;
    std::size_t seen_ = 0;
};

inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace fkt_test
