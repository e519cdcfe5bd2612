// The module entry: the game's art library, its classes and its root.
#include "kit/game_module.hpp"
#include "main/document_class.hpp"
#include "main/module_setup.hpp"
#include "pg/runtime/module.hpp"

PG_MODULE_ENTRY {
    kit::enterModule(host, {"frisktide.json", frisktide::setUpModule, kit::makeRoot<frisktide::DocumentClass>});
}
