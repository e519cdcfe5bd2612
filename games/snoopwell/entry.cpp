// The module entry: the game's art library, its classes and its root.
#include "module_setup.hpp"
#include "pg/runtime/module.hpp"

PG_MODULE_ENTRY { kit::enterModule(host, {snoopwell::kArtFile, snoopwell::setUpModule, snoopwell::makeRoot}); }
