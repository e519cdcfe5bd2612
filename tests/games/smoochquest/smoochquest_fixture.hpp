#pragma once
// Runs Smoochquest on a headless stage, either as the real module in a slot (fresh statics at
// every load) or in process from the game's code (so a test can set the game's variables), with
// a stand-in for the host's main class (its dialog flag) and one log of what the game says to
// the host: stage events and analytics events in the order they happened. Either way the game's
// root stands at "slot.Main".
#include <gtest/gtest.h>

#include <memory>

#include "flow/main.hpp"
#include "game_fixture.hpp"
#include "pg/runtime/app.hpp"
#include "player.hpp"
#include "rules/game_variables.hpp"

namespace smq_test {

class GameFixture : public pgtest::GameFixture, protected Player {
protected:
    GameFixture()
        : pgtest::GameFixture({.name = "smoochquest", .dialogFlag = true}),
          Player(h, [this] { return h.find("slot.Main"); }) {}

    void loadModule(std::uint64_t seed = 1) {
        if (auto* module = placeModule("Smoochquest")) module->moduleDomain()->random().reseed(seed);
    }
    // The game's variables start as after a fresh load, except the last pattern drawn.
    void startInProcess(std::uint64_t seed = 1) {
        useArt("smoochquest.json");
        pg::Domain::host().random().reseed(seed);
        smoochquest::GameVariables::currentLevel = 1;
        smoochquest::GameVariables::loseCause.clear();
        placeInProcess();
        addRoot(std::make_shared<smoochquest::Main>());
    }
    smoochquest::Main& main() { return dynamic_cast<smoochquest::Main&>(*h.find("slot.Main")); }

    // A fresh load of the module, played from the start of level 1.
    void begin(std::uint64_t seed) {
        loadModule(seed);
        openPlayScreen();
        startPlay();
    }
};

}  // namespace smq_test
