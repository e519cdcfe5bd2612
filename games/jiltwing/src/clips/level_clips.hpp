#pragma once
// The level's timing clips: the ends of the power-up animations, the hint that hides itself and
// the delay before the lost frame.
#include <string_view>

#include "clips/stopping_clip.hpp"

namespace jiltwing {

// A power-up animation on couple 1's girl: on its end frame couple 1's girl is free again
// (`locker_open` cleared) and, unless keepCounter, the shared look counter is set to 2; it
// comes to rest on stopFrame.
class PowerUpEnd : public pg::Clip {
public:
    // stopFrame 0: it plays on past its end.
    PowerUpEnd(std::string_view symbol, int endFrame, bool keepCounter, int stopFrame);
};

// Level 3's couple 1 girl, whose own frames from 4 on ("power_up") are the power-up: her three
// look frames stop, the power-up ends on frame 79 with the counter unchanged, and she plays on
// back to frame 1.
class girl_level3_c1_206 : public PowerUpEnd {
public:
    girl_level3_c1_206();
};

// The hint: stopped and hidden on frame 1; played from frame 2 it hides itself on its end frame
// and plays on back to frame 1.
class HintClip : public StoppingClip {
public:
    HintClip(std::string_view symbol, int endFrame);
};

// The fail delay: played from frame 2 by a lost level, it shows the lost frame on frame 30.
class blank_mc_114 : public StoppingClip {
public:
    blank_mc_114();
};

}  // namespace jiltwing
