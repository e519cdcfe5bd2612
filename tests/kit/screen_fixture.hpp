#pragma once
// A game's document on a headless stage with the kit's screen art, a profile and its store set
// up in a scratch data directory: what the kit screens need around them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "harness.hpp"
#include "kit/game_obj.hpp"
#include "kit/screen_protocol.hpp"
#include "pg/base/json.hpp"
#include "pg/display/art.hpp"
#include "pg/runtime/module.hpp"
#include "pg/services/browser.hpp"
#include "pg/services/save_store.hpp"
#include "pg/services/settings.hpp"

namespace kittest {

// Records the hooks the protocol runs and the flushes the screens ask for.
class FixtureDocument : public kit::KitDocument {
public:
    std::vector<std::string> calls;
    std::shared_ptr<pg::SaveStore> store;
    int flushes = 0;

    std::shared_ptr<pg::SaveStore> sharedObjectData() const override { return store; }
    void flushSharedObjectData() override {
        ++flushes;
        kit::KitDocument::flushSharedObjectData();
    }
    // The screen the game's level-select entry shows: any clip made by the test.
    std::function<std::shared_ptr<pg::Node>()> makeLevelSelect;
    std::function<std::shared_ptr<pg::Node>()> makeGameOver;

protected:
    void playAgainWin() override { calls.push_back("playAgainWin"); }
    void playAgainLose() override { calls.push_back("playAgainLose"); }
    void skipLevel() override { calls.push_back("skipLevel"); }
    void startLevel(int levelNum) override { calls.push_back("startLevel " + std::to_string(levelNum)); }
    void showCompletion() override { calls.push_back("completion"); }
    void showLevelSelection() override {
        calls.push_back("levelSelect");
        if (makeLevelSelect) customLevelSelect.attach(*this, makeLevelSelect());
    }
    void addCustomGameOver() override {
        if (makeGameOver) customGameOver.attach(*this, makeGameOver());
    }
};

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kit-screens-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        pg::SaveStore::setDataDirectory(dir);
        auto lib = pg::ArtLibrary::parse(R"({"include": ["kit_screens.json"]})", "kit-screens-test.json",
                                         pg::ModuleSlot::packageDir());
        pg::Domain::host().setArt(lib);
        pg::Browser::clearOpened();
        pg::Browser::setOpener([](const std::string&) { return true; });
        h.stage().addChild(doc);
    }
    ~ScreenFixture() override {
        pg::Browser::setOpener({});
        pg::SaveStore::closeAll();
        pg::SaveStore::setDataDirectory({});
        std::filesystem::remove_all(dir);
        pg::Settings::instance().reset();
    }

    // A first run of a game: a fresh profile and its empty store, set up as its document does.
    void useGame(kit::Profile p) {
        kit::GameObj::useProfile(p);
        doc->store = pg::SaveStore::open(kit::GameObj::_lvxGameId);
        doc->store->clear();
        kit::GameObj::setUpStore(*doc->store);
    }

    // A store entry as the last flush wrote it to disk, as text; "" when nothing was written.
    std::string onDisk(const char* key) {
        std::ifstream in(doc->store->file());
        std::stringstream bytes;
        bytes << in.rdbuf();
        auto saved = pg::tryParseJson(bytes.str());
        return saved ? saved->get(key).toText() : "";
    }

    const std::vector<std::string>& opened() { return pg::Browser::opened(); }

    std::filesystem::path dir;
    pgtest::Harness h{650, 490};
    std::shared_ptr<FixtureDocument> doc = std::make_shared<FixtureDocument>();
};

}  // namespace kittest
