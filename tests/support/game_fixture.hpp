#pragma once
// The common ground of the games' test fixtures: a headless stage of the game's size; the game
// either as the real module in a slot named "slot" (fresh statics at every load) or in process
// from the game's code; stand-ins for what the host's main class offers by name; a data directory
// of the test's own (removed at the end); and one log of what the game says to the host, in the
// order it happened: "> NAME" for each request sent on the stage, and analytics lines ("text", or
// "text |key=value").
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "game_log.hpp"
#include "harness.hpp"
#include "pg/display/node.hpp"
#include "pg/runtime/module.hpp"

namespace pgtest {

// The requests a game may send to the host on the stage.
extern const Lines kHostRequests;

// What the app and the host do to a running game: the app sent to the background and brought
// back, the host's pause, resume and close signals on the stage, and its dialog coming up and
// going (the dialog flag).
enum class AppStep { Deactivate, Activate, Pause, Resume, Close, DialogUp, DialogDown };

struct GameSetup {
    std::string name;   // names the test's data directory
    double stageWidth = 800, stageHeight = 480;
    // PackageClass._clickDeviceBck, read from *dialogUp.
    bool dialogFlag = false;
    // PackageClass.checkInterstitial, each call logged as "checkInterstitial()".
    bool interstitialCalls = false;
};

class GameFixture : public ::testing::Test {
public:
    Harness h;
    std::shared_ptr<pg::Container> slot;
    std::shared_ptr<bool> dialogUp = std::make_shared<bool>(false);

    // Empty stores from now on, in a directory no run used before, as on a device where the
    // game never ran.
    void freshStores();
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // The real module in a new slot, as the host loads it; null, with a fatal failure, when it
    // did not load.
    pg::ModuleSlot* placeModule(const std::string& file);
    // A new, empty slot for the game's code in this process (the game before is dropped), and
    // the game's root added to it.
    void placeInProcess();
    void addRoot(std::shared_ptr<pg::Node> root);
    // The module's art from the package directory, in the host domain.
    static void useArt(const std::string& file);
    // The slot's module (null in process) and the game's root wherever it runs.
    pg::ModuleSlot* module() const;
    std::shared_ptr<pg::Node> gameRoot() const;
    void unloadModule();
    // Stops the module, takes the game's root and the slot off the stage. Stores stay open.
    void dropGame();
    void run(AppStep step);

    Lines take();
    void note(std::string line);
    static Lines soundsStarted() { return pgtest::soundsStarted(); }

protected:
    explicit GameFixture(GameSetup setup);
    ~GameFixture() override;

private:
    void flushAnalytics();
    GameSetup setup_;
    std::filesystem::path testDir_, dataDir_;
    int runs_ = 0;
    std::shared_ptr<pg::Node> inProcessRoot_;
    Lines log_;
    std::size_t seen_ = 0;
};

}  // namespace pgtest
