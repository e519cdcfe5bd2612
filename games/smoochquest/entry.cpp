// The module entry: the game's art library and its root screen.
#include "flow/main.hpp"
#include "pg/module.hpp"

PG_MODULE_ENTRY {
    if (!host.loadArt("smoochquest.json")) return;
    host.root = std::make_shared<smoochquest::Main>();
}
