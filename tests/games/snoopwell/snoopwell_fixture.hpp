#pragma once
// Runs Snoopwell headless on a 1280x720 stage: either the real module in a slot (fresh statics
// at every load, stores carried over) or in process from the game's code, so that a test can read
// the game clip's fields. A stand-in for the host's main class counts checkInterstitial calls,
// and one log keeps what the game says to the host in order: analytics texts, "> " stage events
// and "checkInterstitial()".
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "flow/game_mc.hpp"
#include "game_fixture.hpp"
#include "kit_sounds.hpp"
#include "module_setup.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/save_store.hpp"
#include "root/document_class.hpp"

namespace sw_test {

using pgtest::Lines;
using pgtest::operator+;

class Fixture : public pgtest::GameFixture {
protected:
    Fixture() : pgtest::GameFixture({.name = "snoopwell", .stageWidth = 1280, .stageHeight = 720, .interstitialCalls = true}) {}
    ~Fixture() override { drop(); }

    // ---- starting the game
    // The real module, as the host loads it: it reaches its game frame by itself.
    void loadModule() {
        drop();
        if (placeModule("snoopwell")) h.frames(3);
    }
    // The game's code in this process, with its statics as a fresh load leaves them.
    void startInProcess() {
        drop();
        useArt(snoopwell::kArtFile);
        snoopwell::setUpModule(pg::Domain::host());
        pgtest::freshSounds();
        placeInProcess();
        addRoot(snoopwell::makeRoot());
        pg::Runtime::get().flushScripts();
    }
    // What the module slot sends when the module file has loaded.
    void finishLoading() {
        pg::Event done(pg::events::loaded);
        gameRoot()->emit(done);
        h.frames(1);
    }
    // Stops everything the game started; stores are written as at an unload.
    void drop() {
        dropGame();
        pg::SaveStore::closeAll();
        // The next game starts in the front at the host's rate.
        pg::App::get().activate();
        h.stage().setFrameRate(24);
    }

    // In process only.
    snoopwell::DocumentClass& root() { return dynamic_cast<snoopwell::DocumentClass&>(*gameRoot()); }
    snoopwell::GameMc& game() { return *root().gameMc(); }

    // ---- the display tree, through the module's root wherever it runs
    std::shared_ptr<pg::Node> find(const std::string& path) {
        auto r = std::dynamic_pointer_cast<pg::Container>(gameRoot());
        return r ? r->child(path) : nullptr;
    }
    std::shared_ptr<pg::Clip> clip(const std::string& path) { return std::dynamic_pointer_cast<pg::Clip>(find(path)); }
    std::shared_ptr<pg::Clip> rootClip() { return std::dynamic_pointer_cast<pg::Clip>(gameRoot()); }
    std::string screen() {
        auto g = clip("game_mc");
        return g ? g->label() : "";
    }
    bool tap(const std::string& path) {
        auto n = find(path);
        return n && n->visible() && h.tap(*n);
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

    // The sounds playing now, by name.
    static Lines playing() { return pgtest::soundsPlaying(); }
};

}  // namespace sw_test
