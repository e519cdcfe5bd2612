#pragma once
// Runs Roguebeau on a headless stage of the game's own size (1024 x 768): as the real module in
// a slot (fresh statics at every load, stores closed at unload), or in process from the game's
// code so a test can reach the flow's and the levels' fields. A stand-in for the host's main
// class offers its dialog flag, and one log keeps what the game tells the host, in order: stage
// requests ("> NAME") and analytics events ("text" or "text |Properties=value").
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bottom/levels/level1.hpp"
#include "bottom/levels/level2.hpp"
#include "bottom/levels/level3.hpp"
#include "game_fixture.hpp"
#include "kit/sound_manager.hpp"
#include "kit_sounds.hpp"
#include "main/document_class.hpp"
#include "main/game_core.hpp"
#include "main/module_setup.hpp"
#include "pg/display/text_box.hpp"
#include "pg/runtime/app.hpp"
#include "top/beefy_char.hpp"
#include "top/flirt_bar.hpp"
#include "top/girl_char.hpp"

namespace rbx_test {

using pgtest::Lines;
using pgtest::operator+;

class Fixture : public pgtest::GameFixture {
public:
    Fixture() : pgtest::GameFixture({.name = "roguebeau", .stageWidth = 1024, .stageHeight = 768, .dialogFlag = true}) {}
    ~Fixture() override {
        dropGame();
        pg::Runtime::get().flushScripts();
        resetStatics();
        kit::SoundManager::callBack().removeAllSounds();
    }

    // ---- running the game

    // The real module, as the host loads it; its title screen comes with the load's end.
    void loadModule() {
        if (placeModule("Roguebeau")) h.frames(3);
    }
    // The game's code in this process: art, classes and statics as after a fresh load.
    void setUpInProcess() {
        useArt("roguebeau.json");
        roguebeau::setUpModule(pg::Domain::host());
        resetStatics();
    }
    // The whole game in process, at its title screen.
    void startInProcess() {
        setUpInProcess();
        placeInProcess();
        auto doc = std::make_shared<roguebeau::DocumentClass>();
        doc->setName("root");
        addRoot(doc);
        doc->emit(pg::events::loaded);
    }
    // One level alone on the stage, started as the flow starts level n.
    template <class L>
    std::shared_ptr<L> addLevelAlone(int n) {
        setUpInProcess();
        roguebeau::GameCore::currentLevelSent = n;
        placeInProcess();
        auto level = std::make_shared<L>();
        addRoot(level);
        pg::Runtime::get().flushScripts();
        return level;
    }

    // ---- the flow's tree

    std::string rootPath() const { return dynamic_cast<pg::ModuleSlot*>(slot.get()) ? "slot.DocumentClass" : "slot.root"; }
    std::shared_ptr<pg::Container> core() { return std::dynamic_pointer_cast<pg::Container>(h.find(rootPath() + ".GameCore")); }
    roguebeau::GameCore& gameCore() { return dynamic_cast<roguebeau::GameCore&>(*core()); }
    // Names of GameCore's children, bottom up.
    Lines screens() {
        Lines out;
        if (auto c = core())
            for (const auto& k : c->children()) out.push_back(k->name());
        return out;
    }
    std::shared_ptr<pg::Node> find(const std::string& belowCore) { return h.find(rootPath() + ".GameCore." + belowCore); }
    template <class T = pg::Clip>
    std::shared_ptr<T> get(const std::string& belowCore) {
        return std::dynamic_pointer_cast<T>(find(belowCore));
    }
    bool tap(const std::string& belowCore) {
        auto n = find(belowCore);
        return n && h.tap(*n);
    }
    bool press(const std::string& belowCore) {
        auto n = find(belowCore);
        return n && h.press(*n);
    }
    // The level in play ("" when none).
    std::string levelName() {
        for (const auto& n : screens())
            if (n.rfind("Level", 0) == 0 && n.size() == 6) return n;
        return "";
    }
    roguebeau::GenericLevel& level() { return *get<roguebeau::GenericLevel>(levelName()); }
    // Past the title and the tutorial (skipped by its end event) into level 1.
    void toLevelOne() {
        startInProcess();
        ASSERT_TRUE(tap("IntroScreen.playBtn"));
        find("Tutorial")->emit("gameStart", true);
        ASSERT_EQ(levelName(), "Level1");
    }

    // ---- inside a level (the level alone, or the flow's level in play)

    static std::string hudTime(const roguebeau::GenericLevel& l) {
        auto t = l.hUD ? l.hUD->get<pg::TextBox>("txt_timer") : nullptr;
        return t ? t->text() : "?";
    }
    static int heart(const roguebeau::GenericLevel& l, int k) {
        auto c = l.hUD->get<pg::Clip>("heart_meter_" + std::to_string(k));
        return c ? c->frame() : -1;
    }
    static std::shared_ptr<pg::Clip> beefy(const roguebeau::GenericLevel& l) { return l.get<pg::Clip>("beefy_mc"); }
    static std::shared_ptr<pg::Clip> pair(const roguebeau::GenericLevel& l) { return l.get<pg::Clip>("pair_mc"); }
    bool holdBoy(const roguebeau::GenericLevel& l) {
        auto boy = l.child("pair_mc.boy_mc");
        return boy && h.press(*boy);
    }
    void releaseBoy(const roguebeau::GenericLevel& l) {
        if (auto boy = l.child("pair_mc.boy_mc")) h.release(*boy);
    }
    // Sends the boyfriend into a watch phase; his controller reads it on the next frame.
    void watchPhase(const roguebeau::GenericLevel& l, const std::string& label) {
        beefy(l)->playFrom(label);
        h.frames(1);
    }
    // A catch: he looks, a hold starts and is seen on the next frame; the hold is let go.
    void catchOnce(const roguebeau::GenericLevel& l, const std::string& phase = "no_distraction1") {
        watchPhase(l, phase);
        ASSERT_TRUE(holdBoy(l));
        h.frames(1);
        releaseBoy(l);
    }
    // Runs frames until his shock is over (he is back in a busy phase).
    void waitShockOver(const roguebeau::GenericLevel& l) {
        for (int i = 0; i < 48 && beefy(l)->label().rfind("distraction", 0) != 0; ++i) h.frames(1);
        ASSERT_EQ(beefy(l)->label().rfind("distraction", 0), 0u) << beefy(l)->label();
    }

    // A real win of the level in play: the meter one signal short of full, then a hold.
    void winLevel() {
        auto l = get<roguebeau::GenericLevel>(levelName());
        ASSERT_TRUE(l);
        l->meter()->addHealth(roguebeau::FlirtBar::kFull - 1 - l->meter()->getHealth());
        ASSERT_TRUE(holdBoy(*l));
        h.frames(4);
        h.stage().pointerUp(0, 0);
        ASSERT_EQ(screens().back(), "LevelWinScreen");
    }
    // Three catches in the level in play, then the four play ticks of the lose count (the test
    // holds no reference to the level meanwhile).
    void loseByHearts() {
        {
            auto l = get<roguebeau::GenericLevel>(levelName());
            ASSERT_TRUE(l);
            for (int k = 1; k <= 3; ++k) {
                catchOnce(*l, "no_distraction" + std::to_string(k));
                if (k < 3) waitShockOver(*l);
            }
        }
        h.ms(4000);
        ASSERT_EQ(screens().back(), "GameOverScreen");
    }

    // ---- the log

    static Lines soundsPlaying() { return pgtest::soundsPlaying(); }

private:
    static void resetStatics() {
        roguebeau::GameCore::currentLevelSent = 0;
        roguebeau::GameCore::sharedObjectData.reset();
        roguebeau::GenericLevel::timer1.reset();
        roguebeau::GenericLevel::levelTimeObj.reset();
        roguebeau::Level3::shownext = 0;
    }
};

}  // namespace rbx_test
