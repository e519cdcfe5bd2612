// The module entry: the game's art, its classes and its root, the document.
#include "document/classes.hpp"
#include "document/document_class.hpp"
#include "kit/game_obj.hpp"
#include "pg/module.hpp"

PG_MODULE_ENTRY {
    if (!host.loadArt("jiltwing.json")) return;
    jiltwing::defineClasses(*host.domain);
    kit::GameObj::useProfile(kit::Profile::Jiltwing);
    auto root = std::make_shared<jiltwing::DocumentClass>();
    root->setName("jiltwing");
    host.root = root;
}
