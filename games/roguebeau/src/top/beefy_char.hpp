#pragma once
// Reads from the boyfriend's animation whether he is looking. His clip plays a cycle of watch
// phases, each starting at a label: "distraction1" to "distraction5" (busy) and
// "no_distraction1" to "no_distraction5" (looking); his shock, from "shocked" to "shockover",
// lies outside the cycle. Each frame the controller reads the clip's current label: a busy label
// clears the flag, a looking label sets it and remembers the busy label of the same number (where
// he resumes after a shock); any other label, and none at all, changes nothing. It is never on
// the display.
#include <memory>
#include <string>
#include <string_view>

#include "pg/display/clip.hpp"

namespace roguebeau {

struct WatchReading {
    enum Kind { Unchanged, Busy, Looking } kind = Unchanged;
    std::string resumeLabel;   // set when Looking
};
WatchReading readWatchLabel(std::string_view label);

class BeefyChar : public pg::Emitter {
public:
    // Starts the clip from its frame 1.
    explicit BeefyChar(std::shared_ptr<pg::Clip> beefy);

    std::shared_ptr<pg::Clip> mc;
    bool isLooking = false;
    std::string _currentLabel;

    // Ends the frame work.
    void beefyRemove();

private:
    void onbeefyEnter();
};

}  // namespace roguebeau
