#pragma once
// The application as the operating system sees it: lifecycle (activate, deactivate, exiting,
// network change, invoke with a reason and arguments), keys, its id, screen facts and exit.
// Keys reach the application's listeners first, in registration order; unless one of them
// stopped the event, the stage's focused object gets it next (bubbling to the stage). While a
// dialog or a full-screen ad is open, the topmost of them gets the keys instead, and neither the
// application nor the stage sees them.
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
    void activate();     // sends events::activate when it was inactive
    void deactivate();   // ends a held press, writes what persists, sends events::deactivate
    void exiting();      // sends events::exiting, then writes and closes what persists
    // What must be on disk before the process may be killed (the save stores register here,
    // from a layer above this one): write runs before a deactivation is announced, close after
    // the exit is.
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
    bool active_ = true;
    std::string appId_ = "com.petalgrove.app";
    int screenW_ = 1280, screenH_ = 720;
    double dpi_ = 160;
    bool exit_ = false;
    int exitCode_ = 0;
    std::function<void()> persistWrite_, persistClose_;
};

}  // namespace pg
