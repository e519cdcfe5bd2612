#pragma once
// Runs the program: in a window on the real clock, or headless for a given time on a stepped
// clock (what CI and the tests use), optionally writing a screenshot at the end.
#include <cstdint>
#include <functional>
#include <string>

namespace pg {

class WindowPort;

struct PlayerOptions {
    std::string title = "Petalgrove";
    int width = 1280, height = 720;   // window (or headless canvas) pixels
    bool headless = false;
    double seconds = 0;               // headless: how long to run (0: until exit); window: 0 = until closed
    std::string screenshot;           // PNG written when the run ends
};

// Starts loading, on a thread of its own, the libraries a run with these options will need:
// SDL and its fonts for a window or a screenshot, and the network's. Without it each loads at
// its first use; with it, they load while the program sets up. Called first, before the program
// starts any thread of its own.
void preloadFor(const PlayerOptions& options);

// Calls start() once the stage exists, then runs until the app exits, the window closes or the
// time is up, then writes the screenshot and ends the app (events::exiting, every open store
// written and closed) before the window goes. Returns the app's exit code. A headless run's clock waits for the requests in
// flight (each up to its own timeout) before it moves on, and before the run ends.
int runPlayer(const PlayerOptions& options, const std::function<void()>& start);

// The windowed loop, on any window and any real clock (microseconds from any origin); runPlayer
// passes the desktop window and the steady clock. Runs until the window closes, the app exits or
// seconds (when > 0) have passed, and returns the app's exit code.
//
// Input goes to the stage and the app (focus to activate and deactivate). What changed on the
// stage (by a frame tick, input, scheduled calls, network) is drawn and presented, at most every
// 10 ms; a pass that changed nothing draws and presents nothing. Text input is on exactly while
// an input box on the stage has the focus.
int runWindowLoop(WindowPort& window, const std::function<std::int64_t()>& clockUs, double seconds);

// Draws the stage into a PNG file at the stage's window size.
bool writeScreenshot(const std::string& file);

}  // namespace pg
