/*
 * Frame scripts tie the scene's timeline to the photo round: re-arming gives the camera back
 * through the game clip's camClick, and the last frame asks that clip to judge the round.
 */
#include "scene/scene_animation.hpp"

#include "flow/game_mc.hpp"
#include "root/document_class.hpp"

namespace snoopwell {

SceneAnimation::SceneAnimation(const LevelInfo& info) : pg::Clip(info.animation) {
    for (int r : info.rearm) {
        // Football's first entry, 166, parks on frame 165 and arms on 166.
        onFrame(r - 1, [this] { park(); });
        onFrame(r, [this] { rearm(); });
    }
    onFrame(info.lastFrame, [this] { end(); });
}

void SceneAnimation::park() {
    auto game = DocumentClass::gameOf(*this);
    if (auto m = game ? game->marker() : nullptr) m->setPosition(GameMc::kParked.x, GameMc::kParked.y);
}

void SceneAnimation::rearm() {
    auto game = DocumentClass::gameOf(*this);
    if (!game) return;
    game->camClick = true;
    if (auto m = game->marker()) m->setVisible(true);
}

void SceneAnimation::end() {
    stop();
    auto game = DocumentClass::gameOf(*this);
    if (game && game->imageCounter != 4) game->cheakCondition();
}

}  // namespace snoopwell
