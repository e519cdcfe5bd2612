#pragma once
// The module's root. When it first joins the stage it sets the stage to show-all scaling and
// adds the game's flow, GameCore, which it owns for the life of the module. When it leaves the
// stage (the host unloads the module) the game has ended, and its sounds stop.
#include "gamecore/flow_root.hpp"
#include "main/game_core.hpp"

namespace frisktide {

class DocumentClass : public gamecore::FlowRoot<GameCore> {
public:
    DocumentClass();

private:
    void onLeftStage();
};

}  // namespace frisktide
