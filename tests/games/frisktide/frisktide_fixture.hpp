#pragma once
// Runs Frisktide on a headless stage (1024 x 768, the game's own area), either as the real
// module in a slot (fresh statics at every load) or in process from the game's code, so a test
// can reach the levels' fields. A stand-in for the host's main class offers its dialog flag, and
// one log records what the game says to the host: stage events ("> NAME") and analytics events
// ("text" or "text |Properties=value"), in the order they happened.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bottom/levels/level1.hpp"
#include "bottom/levels/level2.hpp"
#include "game_fixture.hpp"
#include "main/document_class.hpp"
#include "main/game_core.hpp"
#include "main/module_setup.hpp"
#include "pg/base/log.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/save_store.hpp"
#include "screens/tutorial.hpp"

namespace fkt_test {

using pgtest::Lines;
using pgtest::operator+;

class Fixture : public pgtest::GameFixture {
public:
    Fixture() : pgtest::GameFixture({.name = "frisktide", .stageWidth = 1024, .stageHeight = 768, .dialogFlag = true}) {}
    ~Fixture() override {
        dropGame();
        pg::Runtime::get().flushScripts();
        frisktide::MainLevel::timer1.reset();
    }

    // ---- running the game

    // The real module, as the host loads it.
    void loadModule() { placeModule("frisktide"); }
    // The game's code in this process: art, classes and statics as after a fresh load.
    void setUpInProcess() {
        useArt("frisktide.json");
        frisktide::setUpModule(pg::Domain::host());
        frisktide::MainLevel::timer1.reset();
        frisktide::GameCore::currentlevel = 0;
        frisktide::GameCore::sharedObjectData.reset();
    }
    // The whole game in process, up to its title screen.
    void startInProcess() {
        setUpInProcess();
        placeInProcess();
        auto doc = std::make_shared<frisktide::DocumentClass>();
        doc->setName("root");
        addRoot(doc);
        pg::Event done(pg::events::loaded);
        doc->emit(done);
    }
    // One level or the tutorial alone on the stage, as the flow adds it.
    template <class L>
    std::shared_ptr<L> addAlone() {
        setUpInProcess();
        placeInProcess();
        auto level = std::make_shared<L>();
        level->setName("level");
        addRoot(level);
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
};

}  // namespace fkt_test
