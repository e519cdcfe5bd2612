#pragma once
// The module's root. When the host places it on the stage it sets the stage to show-all scaling
// and adds the game's flow, GameCore, its only child for the life of the module.
#include <memory>

#include "pg/clip.hpp"

namespace roguebeau {

class GameCore;

class DocumentClass : public pg::Clip {
public:
    DocumentClass();

    std::shared_ptr<GameCore> _gameCore;

private:
    void onJoinedStage();
};

}  // namespace roguebeau
