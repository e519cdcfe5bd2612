#pragma once
#include "pg/display/clip.hpp"

namespace jiltwing {

// The heroine's hand gesture: idle on frame 1; from frame 2 the gesture, held on frame 18 while
// the game clip's `girl_flirt` is set; from "flirtdone" the end of the gesture, back to idle.
class hand_47 : public pg::Clip {
public:
    hand_47();
};

}  // namespace jiltwing
