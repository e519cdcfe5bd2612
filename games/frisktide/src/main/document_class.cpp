#include "main/document_class.hpp"

#include "kit/sound_manager.hpp"

namespace frisktide {

DocumentClass::DocumentClass() { listen(pg::events::leftStage, pg::Handler(this, &DocumentClass::onLeftStage)); }

// The sounds go while the module's domain, whose tween engine fades them, is still there.
void DocumentClass::onLeftStage() { kit::SoundManager::callBack().removeAllSounds(); }

}  // namespace frisktide
