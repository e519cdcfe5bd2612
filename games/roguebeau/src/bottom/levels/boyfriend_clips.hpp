#pragma once
// The boyfriends' clips. Each plays its watch cycle from frame 1 to the cycle's last frame and
// starts it again; his shock lies after the cycle ("shocked" on the first frame after it) and
// the clip stops at the shock's last frame, where the level sends him back into the cycle.
#include <string_view>

#include "pg/display/clip.hpp"

namespace roguebeau {

class BoyfriendClip : public pg::Clip {
public:
    // cycleEnd: the frame whose arrival starts the cycle again; shockEnd: where the shock halts.
    BoyfriendClip(std::string_view symbol, int cycleEnd, int shockEnd);
};

// Level 1's boyfriend: a second girl appears in his shock when he caught the heroine between
// frames 250 and 445 of his cycle.
class Mainch_ani_level1_43 : public BoyfriendClip {
public:
    static constexpr const char* kSymbol = "mainch_ani_level1_43";
    static constexpr int kCycleEnd = 970, kShockFrame = 971, kShockEnd = 990;
    static constexpr int kSecondGirlFrom = 250, kSecondGirlUntil = 446;

    Mainch_ani_level1_43();

    int r = 0;

private:
    void plimm();
};

// The boyfriends of levels 2 and 3 (art only: the cycle and the shock's halt).
struct Level2Beefy {
    static constexpr const char* kSymbol = "Level2Beefy";
    static constexpr int kCycleEnd = 900, kShockEnd = 920;
};
struct Level3Beefy {
    static constexpr const char* kSymbol = "Level3Beefy";
    static constexpr int kCycleEnd = 850, kShockEnd = 870;
};

}  // namespace roguebeau
