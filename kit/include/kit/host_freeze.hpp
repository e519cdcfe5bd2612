#pragma once
// How a game freezes for the host and the operating system.
//
// "gamePaused" sets the frame rate to 0 and holds the game's clocks; "gameResumed" sets the play
// rate and releases them; "gameClosed" sets the play rate. The app's deactivation sets 0 and,
// unless the host's leave dialog is up, holds as for "gamePaused"; its activation sets the play
// rate and, unless the dialog is up, releases. What a hold and a release do to which clocks is
// the game's (a hold that remembers what it stopped makes a repeated pause harmless).
#include <functional>
#include <string_view>

#include "pg/base/handler.hpp"

namespace kit {

struct FreezeOptions {
    double playRate = 24;
    // When set, the frame rate is changed only while this holds (the game is on the stage).
    std::function<bool()> mayChangeRate;
    // When above 0: an activation while the host's dialog is up sets the frame rate back to 0
    // this many milliseconds later if the dialog is still up, so the game stays frozen under it.
    double refreezeMs = 0;
    // When set, called first on every signal ("gamePaused", "gameResumed", "gameClosed",
    // "deactivate", "activate") with whether the host's dialog is up, for the game's traces.
    std::function<void(std::string_view signal, bool dialogUp)> trace;
};

class HostFreeze : public pg::Object {
public:
    using Action = std::function<void()>;
    HostFreeze(Action hold, Action release, FreezeOptions options = {});

    // Listens on the stage for the host's three signals and on the application for its
    // deactivation and activation, until detach (at the latest until the module ends).
    void attach();
    void detach();

    void gamePaused();
    void gameResumed();
    void gameClosed();
    void deactivated();
    void activated();

private:
    void setRate(double fps);
    void trace(std::string_view signal, bool dialogUp) const;
    Action hold_, release_;
    FreezeOptions options_;
};

}  // namespace kit
