#pragma once
// What the module sets up before its root is made: the game's profile, its sound manager's
// copy, and the classes its art library binds by linkage name.
#include "kit/game_module.hpp"

namespace snoopwell {

// The art file of the module.
inline constexpr const char* kArtFile = "snoopwell.json";

void setUpModule(pg::Domain& domain);
// The root of the module (the art must be loaded and the module set up).
std::shared_ptr<pg::Node> makeRoot();

}  // namespace snoopwell
