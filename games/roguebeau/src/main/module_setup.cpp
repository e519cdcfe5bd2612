/*
 * Binds names to classes, so it has to run before the flow or the art asks for one of them; the
 * module entry calls it before making the root.
 */
#include "main/module_setup.hpp"

#include "bottom/levels/boyfriend_clips.hpp"
#include "bottom/levels/level1.hpp"
#include "bottom/levels/level2.hpp"
#include "bottom/levels/level3.hpp"
#include "kit/game_obj.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/domain.hpp"
#include "screens/tutorial.hpp"
#include "top/flirt_bar.hpp"

namespace roguebeau {

namespace {
template <class Beefy>
void defineBoyfriend(pg::Domain& d) {
    // BoyfriendClip needs its frames when it is made, so a factory supplies them: 900 and 920 for
    // Level2Beefy.
    d.defineClass(Beefy::kSymbol, [] { return std::make_shared<BoyfriendClip>(Beefy::kSymbol, Beefy::kCycleEnd, Beefy::kShockEnd); });
}
}  // namespace

void setUpModule(pg::Domain& d) {
    kit::GameObj::useProfile(kit::Profile::Roguebeau);
    // This game's sound manager is the one copy that writes no debug traces.
    kit::SoundManager::configure({.traces = false});
    d.defineClass<Tutorial>(Tutorial::kClassName);
    // GameCore asks for "src.bottom.levels.Level" followed by the number, so the three level names
    // must keep that form.
    d.defineClass<Level1>(Level1::kClassName);
    d.defineClass<Level2>(Level2::kClassName);
    d.defineClass<Level3>(Level3::kClassName);
    d.defineClass<FlirtBar>(FlirtBar::kSymbol);
    d.defineClass<TutorialAnimation>(TutorialAnimation::kSymbol);
    d.defineClass<Mainch_ani_level1_43>(Mainch_ani_level1_43::kSymbol);
    defineBoyfriend<Level2Beefy>(d);
    defineBoyfriend<Level3Beefy>(d);
}

}  // namespace roguebeau
