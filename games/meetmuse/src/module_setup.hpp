#pragma once
// What the module's entry does besides loading its art: the game's profile and sound options,
// the clip classes bound to their symbols, and the root.
#include "kit/game_module.hpp"

namespace meetmuse {

inline constexpr const char* kArtFile = "meetmuse.json";

void setUpModule(pg::Domain& domain);
std::shared_ptr<pg::Node> makeRoot();

}  // namespace meetmuse
