#pragma once
// The animation of a camera scene, the clip whose point_mc is the target. One frame before each
// re-arm frame it parks the marker (so that it never shows at a stale place), on the re-arm
// frame it arms the camera again, and on its last frame the scene ends unless four photos
// already ended it.
#include "pg/display/clip.hpp"
#include "scene/levels.hpp"

namespace snoopwell {

class SceneAnimation : public pg::Clip {
public:
    explicit SceneAnimation(const LevelInfo& info);

private:
    void park();
    void rearm();
    void end();
};

}  // namespace snoopwell
