#pragma once
// Runs the real host headless for scenario tests of the host and of the games.
//
// Each scenario gets a fresh runtime (clock 0, empty stage), a fresh temporary data directory
// (removed at the end), settings whose back-end, push and probe addresses point at a loopback
// server, a fixed rating-prompt day and a seeded random source. Typical use:
//
//     pgscenario::HostScenario s;           // nothing runs yet: set replies first if needed
//     s.backend().reply("/games/init", {200, R"({"result":{"interstitial_freq":2}})"});
//     s.start();                             // the host starts on its splash
//     s.toMenu();                            // splash, intro, tap, menu
//     s.openSlot(4);                         // the Frisktide button: loads "frisktide"
//     s.ms(1000);                            // the module runs for a second
//     s.pressBack();                         // "gamePaused" and the Home dialog
//     s.answer("Yes");                       // "gameClosed", unload, menu
//     EXPECT_EQ(s.signals(), (std::vector<std::string>{"gamePaused", "gameClosed"}));
//
// Time only moves when the scenario steps it (ms, frames). Network replies arrive from the
// loopback server in real time: after anything that sends a request, call settle(), which
// waits (polling, without moving the clock) until no request is in flight.
//
// Game modules are loaded from the package directory, by default the directory of the running
// test program (build/app, where every module and art file is built).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "harness.hpp"
#include "loopback_server.hpp"
#include "pg/base/value.hpp"
#include "pg/services/analytics.hpp"
#include "pg/services/dialog.hpp"
#include "pg/services/mixer.hpp"

namespace host {
class PackageClass;
}

namespace pg {
class ModuleSlot;
}

namespace pgscenario {

struct ScenarioOptions {
    // Where the host's art and the game modules are found; empty: beside the running program.
    std::filesystem::path packageDir;
    // Modules to install under other file names (without ".so"), e.g. {"frisktide",
    // "host_fixture_module.so"}; a relative source is taken from the program's directory. When
    // set, the scenario runs from a temporary package directory holding these modules and a
    // copy of every art file (*.json) of the package directory.
    std::map<std::string, std::filesystem::path> modules;
    std::uint64_t seed = 1;   // the host domain's random source
    // The screen the phone-or-tablet test and the banner see (the window has the same size).
    int screenWidth = 1280, screenHeight = 720;
    double screenDpi = 160;
    bool online = true;       // whether the connectivity probe reaches its address
    std::string pushToken;    // the device token handed over at registration; empty: none
    // Settings applied last, over the loopback addresses and the test ids.
    std::map<std::string, std::string> settings;
};

// A PNG of one colour, as bytes, for a back end that serves images.
std::string pngBytes(int width, int height, std::uint32_t argb);

// The stage events the recorder watches: the ten requests games send and the host's three
// signals, in one log in the order they were dispatched.
extern const std::vector<std::string> kStageEvents;

class HostScenario {
public:
    explicit HostScenario(ScenarioOptions options = {});
    ~HostScenario();
    HostScenario(const HostScenario&) = delete;
    HostScenario& operator=(const HostScenario&) = delete;

    // The loopback back end. Its paths: "/games/init" (configuration, by default
    // {"result":{"interstitial_freq":3}}), "/android_devices/add" and "/feedback/submit"
    // (both "ok"), "/probe" (the connectivity probe, "ok").
    pgtest::LoopbackServer& backend() { return *backend_; }
    // Before start(): a configuration with the given interstitial frequency and a promotion
    // whose 200 x 120 image ("/promo.png") the sticker shows over a game's end screen, as the
    // live back end sends; end-screen buttons must stay reachable under it.
    void servePromotion(int interstitialFrequency);
    // The names of the running module's visible buttons (anything that takes taps or presses)
    // that the shown promotion sticker covers, even in part; {"(no sticker shown)"} without one.
    std::vector<std::string> buttonsUnderSticker() const;

    // Starts the host (splash) and waits for the requests of its start.
    void start();
    // Stops the host as the program does on exit (stores written), then starts it again in a
    // fresh runtime with the same data directory: a later start of the app.
    void restart();

    pgtest::Harness& harness() { return *harness_; }
    host::PackageClass& host() { return *main_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& packageDir() const { return packageDir_; }
    // The directory of the running program.
    static std::filesystem::path programDir();

    // Time and network.
    void ms(double milliseconds);
    void frames(int n);
    bool settle(int timeoutMs = 5000);

    // Navigation.
    void toMenu();                  // 5 s splash, tap on the intro, 1 s to the menu
    bool openSlot(int slot);        // taps menu button `slot`; false when it is not hit
    bool tap(std::string_view path);   // a node by dotted names from the stage
    bool tapHome();                 // the Home button on the game screen
    std::string frameLabel() const;   // the host's current frame label
    void pressBack();
    void pressDown();
    void deactivate();
    void activate();
    // Points the connectivity probe at a reachable or unreachable address and reports a
    // network change, as the device does when the network comes or goes.
    void setOnline(bool online);

    // The running module (null when none is loaded).
    pg::ModuleSlot* slot() const;
    std::shared_ptr<pg::Node> moduleRoot() const;
    // Sends a named event on the stage, as a game module does.
    void sendStageEvent(std::string_view name);
    void reseedModule(std::uint64_t seed);

    // Push and launch.
    void injectPushMessage(std::string_view payloadJson);
    void injectLaunch(std::string_view reason, pg::Value arguments);

    // Dialogs.
    std::vector<pg::DialogRecord> openDialogs() const;
    // Answers the topmost dialog with the button of that label; false when there is none.
    bool answer(std::string_view label);

    // Logs.
    std::vector<std::string> analytics() const;                 // event names, in order
    const std::vector<pg::AnalyticsEvent>& analyticsEvents() const;
    const std::vector<std::string>& stageEvents() const { return stageLog_.seen(); }
    std::vector<std::string> signals() const;                   // "gamePaused", ... only
    const std::vector<pg::Mixer::Record>& sounds() const;
    const std::vector<pg::DialogRecord>& dialogLog() const;
    std::vector<pgtest::RecordedRequest> requests() const { return backend_->requests(); }
    std::vector<pgtest::RecordedRequest> requests(std::string_view path) const;
    const std::vector<std::string>& storeWrites() const { return storeWrites_; }
    const std::vector<std::string>& opened() const;             // links opened in the browser
    const std::vector<std::string>& adLog() const;
    // A value of a save store as the host holds it now, and as its file on disk holds it.
    pg::Value store(const std::string& name, std::string_view key) const;
    pg::Value storeOnDisk(const std::string& name, std::string_view key) const;

private:
    void configure();
    void stop();

    ScenarioOptions options_;
    std::unique_ptr<pgtest::LoopbackServer> backend_;
    std::string offlineProbe_;
    std::filesystem::path dataDir_, packageDir_;
    bool ownPackageDir_ = false;
    std::unique_ptr<pgtest::Harness> harness_;
    std::shared_ptr<host::PackageClass> main_;
    pgtest::Recorder stageLog_;
    std::vector<std::string> storeWrites_;
};

}  // namespace pgscenario
