/*
 * Creates the game's flow on the first arrival on the stage, after setting the scale mode; a later
 * arrival finds _gameCore set and changes nothing.
 */
#include "main/document_class.hpp"

#include "main/game_core.hpp"
#include "pg/runtime.hpp"
#include "pg/stage.hpp"

namespace roguebeau {

DocumentClass::DocumentClass() {
    setName("DocumentClass");
    listen(pg::events::joinedStage, pg::Handler(this, &DocumentClass::onJoinedStage));
}

void DocumentClass::onJoinedStage() {
    if (_gameCore) return;
    pg::Runtime::get().stage().setScaleMode(pg::ScaleMode::Letterbox);
    _gameCore = std::make_shared<GameCore>();
    addChild(_gameCore);
}

}  // namespace roguebeau
