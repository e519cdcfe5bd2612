/*
 * Climbs the parent chain to the nearest `main` above the node; the node itself is not tested.
 */
#include "clips/game_clip.hpp"

#include "flow/main.hpp"

namespace jiltwing {

main* gameClip(const pg::Node& from) {
    for (pg::Container* p = from.parent(); p; p = p->parent())
        if (auto* game = dynamic_cast<main*>(p)) return game;
    return nullptr;
}

}  // namespace jiltwing
