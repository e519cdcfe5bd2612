#pragma once
// Runs the program: in a window on the real clock, or headless for a given time on a stepped
// clock (what CI and the tests use), optionally writing a screenshot at the end.
#include <cstdint>
#include <functional>
#include <string>

namespace pg {

struct PlayerOptions {
    std::string title = "Petalgrove";
    int width = 1280, height = 720;   // window (or headless canvas) pixels
    bool headless = false;
    double seconds = 0;               // headless: how long to run (0: until exit); window: 0 = until closed
    std::string screenshot;           // PNG written when the run ends
};

// Calls start() once the stage exists, then runs until the app exits, the window closes or the
// time is up. Returns the app's exit code.
int runPlayer(const PlayerOptions& options, const std::function<void()>& start);

// Draws the stage into a PNG file at the stage's window size.
bool writeScreenshot(const std::string& file);

}  // namespace pg
