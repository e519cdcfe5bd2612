/*
 * Frame hooks loop the boyfriend's watch cycle, halt his shock, and on level 1 decide whether a
 * second girl shows in it.
 */
#include "bottom/levels/boyfriend_clips.hpp"

namespace roguebeau {

BoyfriendClip::BoyfriendClip(std::string_view symbol, int cycleEnd, int shockEnd) : pg::Clip(symbol) {
    onFrame(cycleEnd, [this] { playFrom(1); });
    onFrame(shockEnd, [this] { stop(); });
}

Mainch_ani_level1_43::Mainch_ani_level1_43() : BoyfriendClip(kSymbol, kCycleEnd, kShockEnd) {
    // The jump into the shock leaves r as it was: a catch on frame 300 finds 1, one on frame 500
    // finds 0.
    onFrame(kSecondGirlFrom, [this] { r = 1; });
    onFrame(kSecondGirlUntil, [this] { r = 0; });
    onFrame(kShockFrame, [this] { plimm(); });
}

void Mainch_ani_level1_43::plimm() {
    if (auto girl2 = child("girl2")) girl2->setVisible(r == 1);
}

}  // namespace roguebeau
