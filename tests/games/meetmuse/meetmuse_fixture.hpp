#pragma once
// Runs Meetmuse headless on a 1024x600 stage, either as the real module in a slot (fresh statics
// at every load, stores carried over) or in process from the game's code, so that a test can
// read the game clip's fields and the profile. The connectivity probe goes to a loopback server.
// One log keeps what the game says to the host, in order: analytics texts and "> " stage events.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/mc_game_8.hpp"
#include "game_fixture.hpp"
#include "kit_sounds.hpp"
#include "module_setup.hpp"
#include "network_watch.hpp"
#include "pg/base/log.hpp"
#include "pg/services/mixer.hpp"
#include "pg/services/save_store.hpp"
#include "player.hpp"
#include "root/document_class.hpp"

namespace mm_test {

using pgtest::Lines;

class Fixture : public pgtest::GameFixture, protected Player {
protected:
    pgtest::ReachableProbe probe;

    Fixture()
        : pgtest::GameFixture({.name = "meetmuse", .stageWidth = 1024, .stageHeight = 600}),
          Player(h, [this] { return gameClip(); }) {
        pg::log::setEcho(false);
        pg::Mixer::instance().reset();
    }
    ~Fixture() override { drop(); }

    // The real module, as the host loads it; it stands on its title after its three frames.
    void loadModule(std::uint64_t seed = 1) {
        drop();
        auto* module = placeModule("meetmuse");
        if (!module) return;
        module->moduleDomain()->random().reseed(seed);
        h.frames(2);
    }
    // The game's code in this process, with the kit's statics as a fresh load leaves them.
    void startInProcess(std::uint64_t seed = 1) {
        drop();
        useArt(meetmuse::kArtFile);
        pg::Domain::host().random().reseed(seed);
        meetmuse::setUpModule(pg::Domain::host());
        pgtest::freshSounds();
        placeInProcess();
        addRoot(meetmuse::makeRoot());
        pg::Runtime::get().flushScripts();
        h.frames(2);
    }
    // The game dropped and its stores written, as at an unload.
    void drop() {
        dropGame();
        pg::SaveStore::closeAll();
    }

    std::shared_ptr<pg::Container> moduleRoot() { return std::dynamic_pointer_cast<pg::Container>(gameRoot()); }
    std::shared_ptr<pg::Clip> gameClip() {
        auto r = moduleRoot();
        return r ? r->get<pg::Clip>("game_mc") : nullptr;
    }
    meetmuse::mc_game_8& game() { return dynamic_cast<meetmuse::mc_game_8&>(*gameClip()); }

    static int countOf(const Lines& lines, const std::string& line) {
        return int(std::count(lines.begin(), lines.end(), line));
    }
};

}  // namespace mm_test
