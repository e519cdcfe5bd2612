/*
 * Registers on the given domain the C++ class behind each art symbol: clips with a class of their
 * own bind through its kSymbol, while the four scenes share SceneClip and bind through factories.
 */
#include "game/classes.hpp"

#include "level/level_mc.hpp"
#include "level/photo_strip.hpp"
#include "level/scene_clips.hpp"
#include "level/second_layer.hpp"
#include "pg/display/domain.hpp"
#include "screens/lose_panel.hpp"
#include "story/anim_mc.hpp"

namespace cupidcam {

void defineClasses(pg::Domain& d) {
    d.defineClass<AnimMC_6>(AnimMC_6::kSymbol);
    d.defineClass<bubble_7>(bubble_7::kSymbol);
    d.defineClass<LevelMC_14>(LevelMC_14::kSymbol);
    d.defineClass<bg_mc_19>(bg_mc_19::kSymbol);
    d.defineClass<levelTime_mc_176>(levelTime_mc_176::kSymbol);
    d.defineClass<loadingSnap_159>(loadingSnap_159::kSymbol);
    d.defineClass<tumbMainHolder_169>(tumbMainHolder_169::kSymbol);
    d.defineClass<Symbol2_143>(Symbol2_143::kSymbol);
    d.defineClass<screens_mc_195>(screens_mc_195::kSymbol);
    // Each factory copies the pointer in scene, because the loop variable is gone by the time a
    // factory kept by the domain runs.
    for (const char* scene : {SceneClip::kLevel1, SceneClip::kLevel2, SceneClip::kLevel4})
        d.defineClass(scene, [scene] { return std::make_shared<SceneClip>(scene, false); });
    d.defineClass(SceneClip::kLevel3, [] { return std::make_shared<SceneClip>(SceneClip::kLevel3, true); });
}

}  // namespace cupidcam
