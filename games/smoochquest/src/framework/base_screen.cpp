#include "framework/base_screen.hpp"

#include "flow/main.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/stage.hpp"

namespace smoochquest {

// No object is on the stage while its constructor runs, so a screen always starts on joining.
BaseScreen::BaseScreen() { addListener(*this, pg::events::joinedStage, pg::Handler(this, &BaseScreen::init)); }

void BaseScreen::init(pg::Event&) {
    removeListener(*this, pg::events::joinedStage, pg::Handler(this, &BaseScreen::init));
    addListener(*this, pg::events::leftStage, pg::Handler(this, &BaseScreen::terminate));
    stage()->setFocus(this);
    if (auto* root = dynamic_cast<Main*>(this))
        _container = root;
    else
        _container = dynamic_cast<Main*>(parent());
    initialize();
}

void BaseScreen::terminate(pg::Event&) {
    kit::SoundManager::callBack().removeAllSounds();
    removeAll();
    _container = nullptr;
    _UI.reset();
}

void BaseScreen::setUI(std::shared_ptr<pg::Node> ui) {
    _UI = std::move(ui);
    if (_UI) addChild(_UI);
}

}  // namespace smoochquest
