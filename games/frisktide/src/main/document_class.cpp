#include "main/document_class.hpp"

#include "kit/sound_manager.hpp"
#include "main/game_core.hpp"
#include "pg/runtime.hpp"
#include "pg/stage.hpp"

namespace frisktide {

DocumentClass::DocumentClass() {
    setName("DocumentClass");
    listen(pg::events::joinedStage, pg::Handler(this, &DocumentClass::onJoinedStage));
    listen(pg::events::leftStage, pg::Handler(this, &DocumentClass::onLeftStage));
}

void DocumentClass::onJoinedStage() {
    if (_gameCore) return;
    pg::Runtime::get().stage().setScaleMode(pg::ScaleMode::Letterbox);
    _gameCore = std::make_shared<GameCore>();
    addChild(_gameCore);
}

// The sounds go while the module's domain, whose tween engine fades them, is still there.
void DocumentClass::onLeftStage() { kit::SoundManager::callBack().removeAllSounds(); }

}  // namespace frisktide
