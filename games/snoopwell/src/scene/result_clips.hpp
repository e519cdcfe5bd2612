#pragma once
// The clips that lead from a finished scene to its end screen: the win clip (levels 1-3) and
// the lose clip. Both wait on their first frame until the scene's end plays them.
#include "pg/display/clip.hpp"

namespace snoopwell {

// box_mc: about two seconds of praise, then the win screen.
class WinClip : public pg::Clip {
public:
    static constexpr const char* kSymbol = "box_mc_362";
    WinClip();
};

// loose_mc: a short lament, then the lose screen.
class LoseClip : public pg::Clip {
public:
    static constexpr const char* kSymbol = "loose_mc_363";
    LoseClip();
};

}  // namespace snoopwell
