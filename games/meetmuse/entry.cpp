// The module entry: the game's art library, its classes and its root.
#include "module_setup.hpp"
#include "pg/module.hpp"

PG_MODULE_ENTRY {
    if (!host.loadArt(meetmuse::kArtFile)) return;
    meetmuse::setUpModule(*host.domain);
    host.root = meetmuse::makeRoot();
}
