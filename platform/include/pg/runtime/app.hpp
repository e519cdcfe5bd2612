#pragma once
// The application as the operating system sees it: lifecycle (activate, deactivate, exiting,
// network change, invoke with a reason and arguments), keys, its id, screen facts and exit.
// Keys reach the application's listeners first, in registration order; unless one of them
// stopped the event, the stage's focused object gets it next (bubbling to the stage). While a
// dialog or a full-screen ad is open, the topmost of them gets the keys instead, and neither the
// application nor the stage sees them.
//
// The app is active while the device gives it the focus and nothing of the runtime's own covers
// it: a full-screen ad is a screen of its own in front of the app, so while one is up the app is
// deactivated exactly as when the device takes the focus away, and activated again when it
// closes (unless the device took the focus meanwhile).
#include <functional>
#include <string>

#include "pg/display/event.hpp"

namespace pg {

namespace keys {
inline constexpr int back = 16777238;
inline constexpr int menu = 16777234;
inline constexpr int search = 16777247;
inline constexpr int enter = 13;
inline constexpr int backspace = 8;
inline constexpr int space = 32;
inline constexpr int left = 37;
inline constexpr int up = 38;
inline constexpr int right = 39;
inline constexpr int down = 40;
}  // namespace keys

class App : public Emitter {
public:
    static App& get();

    bool active() const { return active_; }
    // The device's focus. Losing it, or being covered, ends a held press, writes what persists
    // and sends events::deactivate; the app sends events::activate once it has the focus again
    // and is not covered.
    void activate();
    void deactivate();
    void setCovered(bool covered);
    bool covered() const { return covered_; }
    void exiting();      // sends events::exiting, then writes and closes what persists
    // What must be on disk before the process may be killed (the save stores register here,
    // from a layer above this one): write runs when the app stops being active, close after the
    // exit is announced.
    void setPersist(std::function<void()> write, std::function<void()> close) {
        persistWrite_ = std::move(write);
        persistClose_ = std::move(close);
    }
    void networkChanged();
    void invoke(std::string reason, Value arguments);
    // A key from the device: application listeners first, then the stage.
    void key(int keyCode, bool down);

    std::string applicationId() const { return appId_; }
    void setApplicationId(std::string id) { appId_ = std::move(id); }

    // Screen facts for the phone-or-tablet test.
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    double screenDpi() const { return dpi_; }
    void setScreen(int w, int h, double dpi) { screenW_ = w; screenH_ = h; dpi_ = dpi; }

    // Asks the program to end; the main loop stops (tests read exitRequested).
    void exit(int code = 0);
    bool exitRequested() const { return exit_; }
    int exitCode() const { return exitCode_; }

    void reset();   // tests

private:
    App() = default;
    void update();
    bool active_ = true;
    bool focused_ = true;
    bool covered_ = false;
    std::string appId_ = "com.petalgrove.app";
    int screenW_ = 1280, screenH_ = 720;
    double dpi_ = 160;
    bool exit_ = false;
    int exitCode_ = 0;
    std::function<void()> persistWrite_, persistClose_;
};

}  // namespace pg
