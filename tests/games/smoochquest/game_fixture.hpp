#pragma once
// Runs Smoochquest on a headless stage, either as the real module in a slot (fresh statics at
// every load) or in process from the game's code (so a test can set the game's variables), with
// a stand-in for the host's main class (its dialog flag) and one log of what the game says to
// the host: stage events and analytics events in the order they happened. Either way the game's
// root stands at "slot.Main".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/main.hpp"
#include "pg/analytics.hpp"
#include "pg/app.hpp"
#include "pg/module.hpp"
#include "pg/save_store.hpp"
#include "player.hpp"
#include "rules/game_variables.hpp"

namespace smq_test {

inline const std::vector<std::string> kHostRequests = {"SHOWTOPBANNER", "SHOWBOTBANNER", "HIDEBANNER",
                                                       "CHECKINTERSTITIAL", "SHOWMOREGAMES", "RATEUS",
                                                       "FEEDBACK", "RATEAPP", "HIDEYOYO", "SHOWYOYO"};

struct WithHarness {
    pgtest::Harness h;
};

class GameFixture : public ::testing::Test, protected WithHarness, protected Player {
protected:
    std::shared_ptr<pg::Container> slot;
    std::shared_ptr<bool> dialogUp = std::make_shared<bool>(false);

    GameFixture() : Player(h, [this] { return h.find("slot.Main"); }) {
        pg::SaveStore::setDataDirectory(std::filesystem::temp_directory_path() / "smoochquest_tests");
        pg::Analytics::get().reset();
        auto flag = dialogUp;
        pg::Domain::host().exposeValue("PackageClass._clickDeviceBck", [flag] { return pg::Value(*flag); });
        for (const auto& name : kHostRequests)
            h.stage().listen(name, pg::Handler::token(this, "request", [this](pg::Event& e) { note("> " + e.type()); }));
    }
    ~GameFixture() override {
        if (auto module = std::dynamic_pointer_cast<pg::ModuleSlot>(slot)) module->unloadAndStop();
        if (slot) slot->removeFromParent();
        pg::Domain::host().exposeValue("PackageClass._clickDeviceBck", [] { return pg::Value(); });
    }

    void loadModule(std::uint64_t seed = 1) {
        auto module = std::make_shared<pg::ModuleSlot>();
        place(module);
        module->load("Smoochquest");
        ASSERT_TRUE(module->content()) << "the module did not load";
        module->moduleDomain()->random().reseed(seed);
    }
    // The game's variables start as after a fresh load, except the last pattern drawn.
    void startInProcess(std::uint64_t seed = 1) {
        pg::Domain::host().setArt(pg::ArtLibrary::load(pg::ModuleSlot::packageDir() / "smoochquest.json"));
        pg::Domain::host().random().reseed(seed);
        smoochquest::GameVariables::currentLevel = 1;
        smoochquest::GameVariables::loseCause.clear();
        place(std::make_shared<pg::Container>());
        slot->addChild(std::make_shared<smoochquest::Main>());
    }
    smoochquest::Main& main() { return dynamic_cast<smoochquest::Main&>(*h.find("slot.Main")); }

    // A fresh load of the module, played from the start of level 1.
    void begin(std::uint64_t seed) {
        loadModule(seed);
        openPlayScreen();
        startPlay();
    }

    // ---- the log: analytics texts (with "|" and the parameter) and "> " stage events, in order
    std::vector<std::string> take() {
        flushAnalytics();
        return std::move(log_);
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
    std::vector<std::string> log_;
    std::size_t seen_ = 0;
};

}  // namespace smq_test
