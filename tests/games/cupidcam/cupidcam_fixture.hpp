#pragma once
// Runs Cupidcam in process on a headless 1000 x 650 stage: the game's own art and classes in
// the host domain, a fresh data directory per test, and one log of what the game tells the host
// (stage events, as "> NAME") and the analytics client, in the order it happened. The fixture is
// the player too (player.hpp): taps through real hit testing, drags of the camera by its handle,
// presses of the camera's screen.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/classes.hpp"
#include "game_fixture.hpp"
#include "kit/game_obj.hpp"
#include "kit_sounds.hpp"
#include "level/level_mc.hpp"
#include "player.hpp"
#include "pg/base/json.hpp"
#include "pg/services/save_store.hpp"
#include "root/document_class.hpp"
#include "root/progress_store.hpp"

namespace ccr_test {

using pgtest::Lines;

class Game : public pgtest::GameFixture, protected Player {
protected:
    std::shared_ptr<cupidcam::DocumentClass_CC7> root;

    Game()
        : pgtest::GameFixture({.name = "cupidcam", .stageWidth = 1000, .stageHeight = 650}),
          Player(h, [this] { return std::static_pointer_cast<pg::Node>(root); }) {
        useArt("cupidcam.json");
        cupidcam::defineClasses(pg::Domain::host());
        pg::SaveStore::onWrite = [this](const std::string& name) {
            if (name == "1308") ++storeWrites;
        };
    }
    ~Game() override { pg::SaveStore::onWrite = nullptr; }

    // A fresh start of the module, as the host loads it: fresh statics, the store read again.
    void load() {
        placeInProcess();
        pg::SaveStore::closeAll();
        pgtest::freshSounds();
        kit::GameObj_CC7::useProfile(kit::Profile::Cupidcam);
        root = std::make_shared<cupidcam::DocumentClass_CC7>();
        root->setName("root");
        addRoot(root);
        pg::Runtime::get().flushScripts();
    }
    // Load, then the title on the first frame tick.
    void toTitle() {
        load();
        h.frames(1);
        ASSERT_EQ(root->label(), "lblgameintro");
    }
    // Title, story (skipped), level select; openAll opens every level first.
    void toLevelSelect(bool openAll = false) {
        toTitle();
        if (openAll)
            for (int n = 2; n <= 4; ++n) cupidcam::unlockLevel(n);
        ASSERT_TRUE(tap("playBtn"));
        ASSERT_TRUE(tap("anim_mc.proceed_mc"));
        ASSERT_EQ(root->label(), "LevelSelection");
    }
    // From the level select into level n.
    void openLevel(int n) {
        ASSERT_TRUE(tap("level_" + std::to_string(n)));
        ASSERT_TRUE(level()) << "no level clip";
    }

    // ---- the level
    cupidcam::LevelMC_14* level() { return root->get<cupidcam::LevelMC_14>("game_mc").get(); }
    std::shared_ptr<pg::Clip> lvl(const std::string& path) { return level() ? level()->get<pg::Clip>(path) : nullptr; }
    int popupFrame() { return lvl("start_popup")->frame(); }

    // ---- the camera
    // Takes `good` good photos and then photos of nothing until four are taken.
    void playFourPhotos(int good) { photos(good, level()->snapNo); }
    // Drags the camera to the target shifted by (dx, dy) and snaps; the photo's points.
    int snapAt(double dx, double dy) {
        pg::Point t = level()->target();
        EXPECT_TRUE(drag({t.x + dx, t.y + dy}));
        int before = level()->snapNo;
        snap();
        EXPECT_EQ(level()->snapNo, before + 1) << "no photo was taken";
        return level()->curSnapScore;
    }

    // Ends the running level at once, won or lost, as its scene's last frame would.
    void endLevel(bool won) {
        level()->correctSnap = level()->snapNo = won ? 4 : 0;
        level()->levelCompleted();
    }

    // ---- the log
    static Lines playing() { return pgtest::soundsPlaying(); }
    int storeWrites = 0;   // writes of the store "1308"
    // A key of the store as its file holds it.
    pg::Value onDisk(std::string_view key) const {
        std::ifstream in(dataDir() / cupidcam::DocumentClass_CC7::store()->file().filename());
        std::stringstream text;
        text << in.rdbuf();
        return pg::parseJson(text.str()).get(key);
    }
};

}  // namespace ccr_test
