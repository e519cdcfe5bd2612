/*
 * Registers the game's clip classes under their symbol names and builds the module root.
 */
#include "module_setup.hpp"

#include "clips/end_screen.hpp"
#include "clips/intro_pager.hpp"
#include "clips/reveal_animation.hpp"
#include "game/mc_game_8.hpp"
#include "kit/game_obj.hpp"
#include "pg/display/domain.hpp"
#include "root/document_class.hpp"

namespace meetmuse {

void setUpModule(pg::Domain& domain) {
    kit::GameObj_MT8::useProfile(kit::Profile::Meetmuse);
    // Each key is the same kSymbol the class hands to its base constructor, so the two cannot
    // drift apart.
    domain.defineClass<mc_game_8>(mc_game_8::kSymbol);
    domain.defineClass<WinScreenMc_116>(WinScreenMc_116::kSymbol);
    domain.defineClass<LoseScreenMc_126>(LoseScreenMc_126::kSymbol);
    domain.defineClass<Symbol1_73>(Symbol1_73::kSymbol);
    domain.defineClass<Symbol2_19>(Symbol2_19::kSymbol);
}

std::shared_ptr<pg::Node> makeRoot() { return std::make_shared<DocumentClass_MT8>(); }

}  // namespace meetmuse
