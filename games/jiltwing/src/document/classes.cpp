/*
 * Registers with the domain a factory for each symbol name, so that art carrying that name is
 * built as the right C++ class. Classes that know their own symbol are defined by type alone. One
 * class serving several symbols goes through bind, which passes the name to the constructor, and
 * clips that merely stop go through bindStops with their list of frames.
 */
#include "document/classes.hpp"

#include "clips/girl_clips.hpp"
#include "clips/hand_47.hpp"
#include "clips/level_clips.hpp"
#include "clips/stopping_clip.hpp"
#include "clips/watcher_clips.hpp"
#include "document/document_class.hpp"
#include "flow/main.hpp"
#include "meters/health_bar.hpp"
#include "pg/display/domain.hpp"
#include "tutorial/tutorial_pages.hpp"

namespace jiltwing {

namespace {
// A class made from the symbol of that name.
template <class T>
void bind(pg::Domain& d, const std::string& symbol) {
    // The name is captured by value because the factory outlives this call; a reference would
    // dangle.
    d.defineClass(symbol, [symbol] { return std::make_shared<T>(symbol); });
}

// Both the name and the frame list are copied into the factory, so each clip made later gets the
// same stops.
void bindStops(pg::Domain& d, const std::string& symbol, std::vector<int> stops) {
    d.defineClass(symbol, [symbol, stops] { return std::make_shared<StoppingClip>(symbol, stops); });
}
}  // namespace

// The strings have to match the art's names letter for letter, odd spellings included.
void defineClasses(pg::Domain& d) {
    d.defineClass<DocumentClass>("DocumentClass");
    d.defineClass<main>("main");

    // Meters.
    for (const char* s : {"geek_bar", "girl_health_bar"}) bind<HealthBar>(d, s);
    bind<HealthBar1>(d, "couple_bar");
    bind<HealthBar2>(d, "couple_bar_green");

    // Girls and what mirrors them.
    for (const char* s : {"exlamationmark_mc_16", "exlamationmark_mc_295"}) bind<ExclamationMark>(d, s);
    d.defineClass<couple2_girl_7>("couple2_girl_7");
    d.defineClass<girl_dummy_269>("girl_dummy_269");
    d.defineClass<girl_dummy_couple3_313>("girl_dummy_couple3_313");
    d.defineClass<level3_cople2_185>("level3_cople2_185");
    for (const char* s : {"girl_a", "girl_b", "girl_c"}) bindStops(d, s, {1, 2, 3});
    for (const char* s : {"girl_l1_c1", "girl_l2_c1", "girl_l4_c1"}) bindStops(d, s, {1, 2, 3, 4});
    // Not a plain stopping girl like the three above: her power-up lies on her own later frames,
    // so her class combines the stops with the power-up's end.
    d.defineClass<girl_level3_c1_206>("girl_level3_c1_206");

    // Power-ups, hints and the fail delay.
    d.defineClass("girl_pickup_anim_17", [] { return std::make_shared<PowerUpEnd>("girl_pickup_anim_17", 47, false, 47); });
    d.defineClass("level2powerupani_145", [] { return std::make_shared<PowerUpEnd>("level2powerupani_145", 26, false, 100); });
    d.defineClass("g1irl_285", [] { return std::make_shared<PowerUpEnd>("g1irl_285", 8, false, 29); });
    // The number is the frame on which the hint hides itself.
    d.defineClass("p_up_remain_109", [] { return std::make_shared<HintClip>("p_up_remain_109", 49); });
    d.defineClass("p_up_remain_l2_157", [] { return std::make_shared<HintClip>("p_up_remain_l2_157", 70); });
    d.defineClass("p_up_remain_l4_330", [] { return std::make_shared<HintClip>("p_up_remain_l4_330", 50); });
    d.defineClass<blank_mc_114>("blank_mc_114");

    // Watchers and the heroine.
    d.defineClass<prinicpal_mccopy_62>("prinicpal_mccopy_62");
    d.defineClass<prinicpal_mc_57>("prinicpal_mc_57");
    // They rest on frame 1 and again on 53, and need another script to play them on from either.
    for (const char* s : {"principal_58", "principal_shadow_walk"}) bindStops(d, s, {1, 53});
    d.defineClass<principal_169>("principal_169");
    d.defineClass<gaurd3_159>("gaurd3_159");
    d.defineClass<hand_47>("hand_47");

    // Screens and props that come to rest.
    bindStops(d, "girl_face_meter", {1, 50});
    bindStops(d, "car", {1});
    bindStops(d, "tutorial_pages", {1, 2, 3, 4});
    d.defineClass<TutorialSteps>("tut_steps");
    // With no stop on frame 1, it is not held at its start and rests only on 25.
    bindStops(d, "bouncer_eye", {25});

    // The tutorial's pages.
    d.defineClass<_2sttextcopy_70>("_2sttextcopy_70");
    d.defineClass<_3sttext_73>("_3sttext_73");
    d.defineClass<lastpopuup_76>("lastpopuup_76");
    d.defineClass<_2sttextcopy4_77>("_2sttextcopy4_77");
    d.defineClass<_2sttextcopy5_78>("_2sttextcopy5_78");
}

}  // namespace jiltwing
