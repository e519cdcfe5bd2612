#pragma once
// Runs Cupidcam in process on a headless 1000 x 650 stage: the game's own art and classes in
// the host domain, a fresh data directory per test, and one log of what the game tells the host
// (stage events, as "> NAME") and the analytics client, in the order it happened. A player
// drives it through real hit testing: taps, drags of the camera by its handle, presses of the
// camera's screen (player.hpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/classes.hpp"
#include "harness.hpp"
#include "kit/game_obj.hpp"
#include "kit/sound_manager.hpp"
#include "level/level_mc.hpp"
#include "player.hpp"
#include "pg/analytics.hpp"
#include "pg/art.hpp"
#include "pg/json.hpp"
#include "pg/module.hpp"
#include "pg/save_store.hpp"
#include "root/document_class.hpp"
#include "root/progress_store.hpp"

namespace ccr_test {

using Lines = std::vector<std::string>;

inline const Lines kHostRequests = {"SHOWTOPBANNER", "HIDEBANNER", "CHECKINTERSTITIAL", "SHOWMOREGAMES", "RATEUS",
                                    "FEEDBACK", "RATEAPP", "HIDEYOYO", "SHOWYOYO", "HIDEPBANNER", "SHOWPYOYO"};

class Game : public ::testing::Test {
protected:
    pgtest::Harness h{1000, 650};
    std::shared_ptr<pg::Container> slot = std::make_shared<pg::Container>();
    std::shared_ptr<cupidcam::DocumentClass_CC7> root;

    Game() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("cupidcam_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dataDir_);
        pg::SaveStore::closeAll();
        pg::SaveStore::setDataDirectory(dataDir_);
        pg::Analytics::get().reset();
        pg::Domain::host().setArt(pg::ArtLibrary::load(pg::ModuleSlot::packageDir() / "cupidcam.json"));
        cupidcam::defineClasses(pg::Domain::host());
        slot->setName("slot");
        h.stage().addChild(slot);
        pg::SaveStore::onWrite = [this](const std::string& name) {
            if (name == "1308") ++storeWrites;
        };
        for (const auto& name : kHostRequests)
            h.stage().listen(name, pg::Handler::token(this, "request", [this](pg::Event& e) { note("> " + e.type()); }));
    }
    ~Game() override {
        pg::SaveStore::onWrite = nullptr;
        if (root) root->removeFromParent();
        root.reset();
        pg::SaveStore::closeAll();
        std::filesystem::remove_all(dataDir_);
    }

    // A fresh start of the module, as the host loads it: fresh statics, the store read again.
    void load() {
        if (root) root->removeFromParent();
        pg::SaveStore::closeAll();
        kit::SoundManager_CC7::callBack().removeAllSounds();
        kit::SoundManager_CC7::muteStatus = false;
        kit::GameObj_CC7::useProfile(kit::Profile::Cupidcam);
        root = std::make_shared<cupidcam::DocumentClass_CC7>();
        root->setName("root");
        slot->addChild(root);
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

    // ---- the display tree
    std::shared_ptr<pg::Node> node(const std::string& path) { return root ? root->child(path) : nullptr; }
    std::shared_ptr<pg::Clip> clip(const std::string& path) { return std::dynamic_pointer_cast<pg::Clip>(node(path)); }
    bool tap(const std::string& path) {
        auto n = node(path);
        return n && n->visible() && h.tap(*n);
    }
    cupidcam::LevelMC_14* level() { return root->get<cupidcam::LevelMC_14>("game_mc").get(); }
    std::shared_ptr<pg::Clip> lvl(const std::string& path) { return level() ? level()->get<pg::Clip>(path) : nullptr; }
    std::shared_ptr<pg::Clip> scene() { return lvl("bg_mc.ani_mc"); }
    std::shared_ptr<pg::Node> camera() { return level()->child("obj1_mc"); }
    pg::Point cameraAt() { return {camera()->x(), camera()->y()}; }
    int popupFrame() { return lvl("start_popup")->frame(); }

    // ---- the camera
    Player player{h, [this] { return std::static_pointer_cast<pg::Node>(root); }};
    bool drag(pg::Point to) { return player.drag(to); }
    void snap() { player.snap(); }
    bool waitForTarget() { return player.waitForTarget(); }
    // Takes `good` good photos and then photos of nothing until four are taken.
    void playFourPhotos(int good) { player.photos(good, level()->snapNo); }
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
    Lines take() {
        flushAnalytics();
        return std::move(log_);
    }
    std::vector<std::string> playing() const {
        std::vector<std::string> out;
        for (const auto& s : kit::SoundManager_CC7::callBack().inGameSound()) out.push_back(s->linkName());
        return out;
    }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    int storeWrites = 0;   // writes of the store "1308"
    // A key of the store as its file holds it.
    pg::Value onDisk(std::string_view key) const {
        std::ifstream in(dataDir_ / cupidcam::DocumentClass_CC7::store()->file().filename());
        std::stringstream text;
        text << in.rdbuf();
        return pg::parseJson(text.str()).get(key);
    }

private:
    void note(std::string line) {
        flushAnalytics();
        log_.push_back(std::move(line));
    }
    void flushAnalytics() {
        const auto& all = pg::Analytics::get().events();
        for (; seen_ < all.size(); ++seen_) log_.push_back(all[seen_].name);
    }
    std::filesystem::path dataDir_;
    Lines log_;
    std::size_t seen_ = 0;
};

}  // namespace ccr_test
