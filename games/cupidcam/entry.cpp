// The module entry: the game's art library, its profile, its clip classes and its root.
#include "game/classes.hpp"
#include "kit/game_module.hpp"
#include "kit/game_obj.hpp"
#include "pg/runtime/module.hpp"
#include "root/document_class.hpp"

namespace {
void setUp(pg::Domain& domain) {
    kit::GameObj_CC7::useProfile(kit::Profile::Cupidcam);
    cupidcam::defineClasses(domain);
}
}  // namespace

PG_MODULE_ENTRY { kit::enterModule(host, {"cupidcam.json", setUp, kit::makeRoot<cupidcam::DocumentClass_CC7>}); }
