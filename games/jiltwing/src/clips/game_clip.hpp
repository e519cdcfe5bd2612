#pragma once
// How the art's clip scripts reach the game clip: every scripted clip of the game stands inside
// the game clip `game_mc` of the document.
#include "pg/display/node.hpp"

namespace jiltwing {

class main;

// The game clip the node stands in; null for a clip shown outside the game (a script then does
// nothing).
main* gameClip(const pg::Node& from);

}  // namespace jiltwing
