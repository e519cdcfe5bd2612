#pragma once
// The module's root. When it first joins the stage it sets the stage to show-all scaling and
// adds the game's flow, GameCore, which it owns for the life of the module. When it leaves the
// stage (the host unloads the module) the game has ended, and its sounds stop.
#include <memory>

#include "pg/clip.hpp"

namespace frisktide {

class GameCore;

class DocumentClass : public pg::Clip {
public:
    DocumentClass();

    std::shared_ptr<GameCore> _gameCore;

private:
    void onJoinedStage();
    void onLeftStage();
};

}  // namespace frisktide
