#pragma once
// How the flow freezes a game for the host and the operating system.
//
// "gamePaused" sets the frame rate to 0 and holds the level timers that run; "gameResumed" sets
// the play rate and releases what the hold stopped; "gameClosed" sets the play rate. The app's
// deactivation sets 0 and, unless the host's leave dialog is up, holds as for "gamePaused"; its
// activation sets the play rate and, unless the dialog is up, releases. Holds are per timer
// (LevelTimer), so a repeated pause changes nothing, and a timer that was not running, or that
// the level stopped since, is never restarted. Other timers of a level are not touched.
#include <functional>
#include <vector>

#include "gamecore/level_timer.hpp"
#include "pg/base/handler.hpp"

namespace pg {
class Event;
}

namespace gamecore {

struct FreezeOptions {
    double playRate = 24;
    // When set, the frame rate is changed only while this holds (the flow is on the stage).
    std::function<bool()> mayChangeRate;
    // When above 0: an activation while the host's dialog is up sets the frame rate back to 0
    // this many milliseconds later if the dialog is still up, so the game stays frozen under it.
    double refreezeMs = 0;
};

class HostFreeze : public pg::Object {
public:
    // The level timers that exist now (none before the first level).
    using Timers = std::function<std::vector<LevelTimer*>()>;
    explicit HostFreeze(Timers timers, FreezeOptions options = {});

    // Listens on the stage for the host's three signals and on the application for its
    // deactivation and activation, for the rest of the module's life.
    void attach();

    void gamePaused();
    void gameResumed();
    void gameClosed();
    void deactivated();
    void activated();

private:
    void setRate(double fps);
    void holdAll();
    void releaseAll();
    Timers timers_;
    FreezeOptions options_;
};

}  // namespace gamecore
