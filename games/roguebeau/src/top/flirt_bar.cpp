/*
 * Keeps the meter's value in the clip's own frame number, so there is no second copy to keep in
 * step.
 */
#include "top/flirt_bar.hpp"

#include <algorithm>

namespace roguebeau {

FlirtBar::FlirtBar() : pg::Clip(kSymbol) { stop(); }

void FlirtBar::initHealth() { show(kEmpty); }
void FlirtBar::addHealth(int amount) { show(getHealth() + amount); }
void FlirtBar::subtractHealth(int amount) { show(getHealth() - amount); }

// Art with fewer than 300 frames lowers the upper bound to its last frame.
void FlirtBar::show(int value) { showFrame(std::clamp(value, kEmpty, std::min(kFull, frameCount()))); }

}  // namespace roguebeau
