#pragma once
// The red glows of play, as tweens of the game's engine: a new glow on the same object replaces
// the one running there, and a cancelled glow calls nothing.
#include <functional>
#include <memory>

#include "pg/display/node.hpp"
#include "pg/display/tweens.hpp"

namespace jiltwing {

// The geek's bar: rises over 0.3 s from the glow it has now (strength 3) and is removed at its
// end; started again on every frame the bar is high, so it holds while the bar stays high.
void geekBarGlow(pg::Tweens& tweens, const std::shared_ptr<pg::Node>& bar);

// A strike: rises over 0.3 s (strength 1), three times with 0.2 s between the runs (1.3 s in
// all), then is removed and onDone runs.
inline constexpr double kStrikeGlowSeconds = 1.3;
void strikeGlow(pg::Tweens& tweens, const std::shared_ptr<pg::Node>& target, std::function<void()> onDone);

}  // namespace jiltwing
