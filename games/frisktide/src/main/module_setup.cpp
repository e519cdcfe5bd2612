/*
 * Selects the game's profile and sound settings, then fills the domain's table of classes. The
 * tutorial and the two levels go in under their class names, the character clips under their art
 * symbols through bind, and clips that need nothing but timeline steps through defineSteppedClip.
 * The names are plain strings, so the compiler cannot notice one that no longer matches the art or
 * the code asking for it.
 */
#include "main/module_setup.hpp"

#include "art/timeline_steps.hpp"
#include "bottom/characters/beach_clips.hpp"
#include "bottom/characters/park_clips.hpp"
#include "bottom/levels/level1.hpp"
#include "bottom/levels/level2.hpp"
#include "kit/game_obj.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/domain.hpp"
#include "screens/tutorial.hpp"

namespace frisktide {

namespace {
// Takes the name from T::kSymbol, so the symbol is written down once, in the class itself.
template <class T>
void bind(pg::Domain& d) {
    d.defineClass<T>(T::kSymbol);
}

// The loops and stops of the art's animations without game logic.
void defineArtSteps(pg::Domain& d) {
    // Three clips share this table, so a change here alters all of them. "flirt" is also the label
    // the tutorial's holds play from.
    const std::vector<TimelineStep> pose = {loop(60, 1), loop(100, "flirt"), stopAt(101)};
    defineSteppedClip(d, "L1Heroine", pose);
    defineSteppedClip(d, "L1FlirtBoy", pose);
    defineSteppedClip(d, "GlowFlirtBoy", pose);
    defineSteppedClip(d, "VolleyPlayers", {loop(48, 1), stopAt(49)});
    defineSteppedClip(d, "Busted", {stopAt(1), back(40, 1)});
    defineSteppedClip(d, "CatchPause", {stopAt(1), stopAt(48)});
    // The meter stands at what its level shows.
    defineSteppedClip(d, "bar", {stopAt(1)});
    d.defineClass("MousePT", [] { return std::make_shared<PassThroughClip>("MousePT"); });
}
}  // namespace

void setUpModule(pg::Domain& d) {
    kit::GameObj::useProfile(kit::Profile::Frisktide);
    kit::SoundManager::configure({.traces = true, .fading = true});
    d.defineClass<Tutorial>(Tutorial::kClassName);
    d.defineClass<Level1>(Level1::kClassName);
    d.defineClass<Level2>(Level2::kClassName);
    bind<New_levels_Level_2_newboy_111>(d);
    bind<Tuto_game_Level_2_newboy_392>(d);
    bind<New_levels_Level2_new_boymoving_209>(d);
    bind<New_levels_Level2_new_girlfriendtask_226>(d);
    bind<New_levels_Level2_new_girlfriendtask_boy_nw_271>(d);
    bind<New_levels_Level2_new_standingboyscardcopy_210>(d);
    bind<New_levels_Level2_new_standingboyscardtask1copy_288>(d);
    bind<New_levels_bodygrd01_318>(d);
    defineArtSteps(d);
}

}  // namespace frisktide
