// The module entry: the game's art library, its profile, its clip classes and its root.
#include "game/classes.hpp"
#include "kit/game_obj.hpp"
#include "pg/module.hpp"
#include "root/document_class.hpp"

PG_MODULE_ENTRY {
    if (!host.loadArt("cupidcam.json")) return;
    kit::GameObj_CC7::useProfile(kit::Profile::Cupidcam);
    cupidcam::defineClasses(*host.domain);
    host.root = std::make_shared<cupidcam::DocumentClass_CC7>();
}
