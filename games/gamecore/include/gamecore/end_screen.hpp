#pragma once
// The end screens' contract with the host. When the screen first joins the stage, the game's
// own opening steps run (open), its link buttons are hooked and the host is told that an end
// screen is up by stage events in the game's order; this happens once per screen. Each tap on a
// link button (more games, rate us, feedback) sends its stage event again and leaves the screen
// open. Leaving the screen for play sends "HIDEYOYO" and then a bubbling event for the flow.
#include <string>
#include <string_view>
#include <vector>

#include "pg/display/clip.hpp"

namespace gamecore {

struct EndScreenSetup {
    std::vector<std::string> openEvents;   // stage events, in order
    std::string moreGamesBtn = "MoreGamesBtn";
    std::string rateUsBtn = "rateUsBtn";
    std::string feedbackBtn;
};

class EndScreen : public pg::Clip {
protected:
    EndScreen(std::string_view symbol, EndScreenSetup setup);

    // The game's steps on first joining the stage, before the link buttons and the host's events.
    virtual void open() = 0;
    // A tap on the named child (a dotted path) runs the handler; a missing child is logged.
    void hook(std::string_view child, const pg::Handler& handler);
    // "HIDEYOYO" on the stage, then the bubbling event from the screen.
    void leave(std::string_view bubblingEvent);

private:
    void onJoined();
    void onMoreGames();
    void onRateUs();
    void onFeedback();
    EndScreenSetup setup_;
    bool opened_ = false;
};

}  // namespace gamecore
