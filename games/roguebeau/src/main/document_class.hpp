#pragma once
// The module's root. When the host places it on the stage it sets the stage to show-all scaling
// and adds the game's flow, GameCore, its only child for the life of the module.
#include "gamecore/flow_root.hpp"
#include "main/game_core.hpp"

namespace roguebeau {

class DocumentClass : public gamecore::FlowRoot<GameCore> {};

}  // namespace roguebeau
