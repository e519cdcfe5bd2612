// The module entry: the game's art, its classes and its root, the document.
#include "document/classes.hpp"
#include "document/document_class.hpp"
#include "kit/game_module.hpp"
#include "kit/game_obj.hpp"
#include "pg/runtime/module.hpp"

namespace {
void setUp(pg::Domain& domain) {
    jiltwing::defineClasses(domain);
    kit::GameObj::useProfile(kit::Profile::Jiltwing);
}

// The document goes by the game's name in the slot.
std::shared_ptr<pg::Node> makeRoot() {
    auto root = std::make_shared<jiltwing::DocumentClass>();
    root->setName("jiltwing");
    return root;
}
}  // namespace

PG_MODULE_ENTRY { kit::enterModule(host, {"jiltwing.json", setUp, makeRoot}); }
