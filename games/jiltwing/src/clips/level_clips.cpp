/*
 * Turns the end of a timed animation into a change of the game: couple 1 is freed, a hint hides,
 * or the lost frame is shown.
 */
#include "clips/level_clips.hpp"

#include "clips/game_clip.hpp"
#include "flow/main.hpp"

namespace jiltwing {

PowerUpEnd::PowerUpEnd(std::string_view symbol, int endFrame, bool keepCounter, int stopFrame) : pg::Clip(symbol) {
    onFrame(endFrame, [this, keepCounter, endFrame, stopFrame] {
        if (auto* game = gameClip(*this)) {
            game->locker_open = false;
            if (!keepCounter) game->_lookAway = 2;
        }
        // This stands outside the game check, so the clip also comes to rest when shown outside
        // the game.
        if (stopFrame == endFrame) stop();
    });
    // End 26 with stop 100 needs this second script; 47 with 47 stops in the script above, and 0
    // adds no stop.
    if (stopFrame && stopFrame != endFrame) onFrame(stopFrame, [this] { stop(); });
}

girl_level3_c1_206::girl_level3_c1_206() : PowerUpEnd("girl_level3_c1_206", 79, true, 0) {
    for (int f = 1; f <= 3; ++f) onFrame(f, [this] { stop(); });
}

HintClip::HintClip(std::string_view symbol, int endFrame) : StoppingClip(symbol, {1}) {
    onFrame(endFrame, [this] { setVisible(false); });
}

blank_mc_114::blank_mc_114() : StoppingClip("blank_mc_114", {1}) {
    onFrame(30, [this] {
        if (auto* game = gameClip(*this)) game->showFrame("levelFail");
    });
}

}  // namespace jiltwing
