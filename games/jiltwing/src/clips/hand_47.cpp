/*
 * Holds the gesture on frame 18 only if `girl_flirt` is set on arrival; otherwise it plays
 * through.
 */
#include "clips/hand_47.hpp"

#include "clips/game_clip.hpp"
#include "flow/main.hpp"

namespace jiltwing {

hand_47::hand_47() : pg::Clip("hand_47") {
    onFrame(1, [this] { stop(); });
    onFrame(18, [this] {
        if (auto* game = gameClip(*this); game && game->girl_flirt) stop();
    });
}

}  // namespace jiltwing
