// The module entry: the game's art library and its root screen.
#include "flow/main.hpp"
#include "kit/game_module.hpp"
#include "pg/runtime/module.hpp"

PG_MODULE_ENTRY { kit::enterModule(host, {"smoochquest.json", nullptr, kit::makeRoot<smoochquest::Main>}); }
