/*
 * Loads a module's art, runs its optional set-up, then makes the root; if the art fails, neither
 * follows.
 */
#include "kit/game_module.hpp"

#include "pg/runtime/module.hpp"

namespace kit {

void enterModule(pg::ModuleHost& host, const GameModule& game) {
    if (!host.loadArt(game.artFile)) return;
    if (game.setUp) game.setUp(*host.domain);
    host.root = game.makeRoot();
}

}  // namespace kit
