// The module entry: the game's art library, its classes and its root.
#include "main/document_class.hpp"
#include "main/module_setup.hpp"
#include "pg/module.hpp"

PG_MODULE_ENTRY {
    if (!host.loadArt("roguebeau.json")) return;
    roguebeau::setUpModule(*host.domain);
    host.root = std::make_shared<roguebeau::DocumentClass>();
}
