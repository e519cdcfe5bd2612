// Game modules in and out of the game area, Home and Back with their dialogs, and the signals
// the running module receives.
#include <algorithm>

#include "package_class.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/art.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/analytics.hpp"
#include "pg/services/dialog.hpp"

namespace host {

void PackageClass::loadGame(pg::Event& e) {
    auto* button = dynamic_cast<pg::Node*>(e.currentTarget());
    int slot = button ? slotFromButtonName(button->name()) : 0;
    if (slot < 1 || slot > int(swfPath.size())) return;
    kit::SoundManager_Main::callBack().removeSound("pgv_intro");
    levelNum_ = slot;
    pg::Analytics::get().logEvent(Name[std::size_t(slot)]);
    hideAdBanner();
    showFrame("gameScreen");
    auto container = get<pg::Container>("gameContainer");
    if (loader_) {
        loader_->unloadAndStop();
        loader_->removeFromParent();
        loader_.reset();
    }
    loader_ = std::make_shared<pg::ModuleSlot>();
    loader_->setName("loader");
    pg::Runtime::get().stage().setFrameRate(24);
    // In the slot before the module's code runs, so that its root is on the stage from its
    // first frame; a module that sets its own frame rate while starting keeps it.
    if (container) container->addChild(loader_);
    loader_->load(std::string(swfPath[std::size_t(slot - 1)]));
    fitModule();
}

// The module's authored area is scaled uniformly to fit the host's stage area and centred in it.
void PackageClass::fitModule() {
    const pg::ArtLibrary* art = loader_->moduleDomain() ? loader_->moduleDomain()->art() : nullptr;
    const pg::ArtLibrary* own = pg::Domain::host().art();
    if (!art || !own || art->areaWidth() <= 0 || art->areaHeight() <= 0) return;
    double w = own->areaWidth(), h = own->areaHeight();
    double s = std::min(w / art->areaWidth(), h / art->areaHeight());
    loader_->setScale(s);
    loader_->setPosition((w - art->areaWidth() * s) / 2, (h - art->areaHeight() * s) / 2);
}

void PackageClass::onHomeClick(pg::Event&) { closeGame(); }

void PackageClass::closeGame() {
    // A second request while the dialog is up would stack a second dialog over one overlay.
    if (_clickDeviceBck) return;
    auto& stage = pg::Runtime::get().stage();
    if (loader_) stage.emit("gamePaused");
    addChild(HomePopup);
    showBackAlert1();
}

void PackageClass::showBackAlert1() {
    _clickDeviceBck = true;
    // Without dialogs the game stays paused and covered, as nothing can answer.
    if (!pg::Dialog::offered()) return;
    pg::Dialog::show("", "Do you want to select another Love Course?", {"Yes", "No"}, [this](int answer) {
        if (answer == 0)
            backCloseHandler1();
        else
            backCloseHandlerNo1();
    });
}

void PackageClass::backCloseHandler1() {
    removeChild(HomePopup.get());
    _clickDeviceBck = false;
    if (loader_) {
        pg::Runtime::get().stage().emit("gameClosed");
        auto slot = std::move(loader_);
        slot->setVisible(false);
        slot->unloadAndStop();
        slot->removeFromParent();
        showFrame("LevelSelect");
        initCrossPromotion();
        kit::SoundManager_Main::callBack().playSound("pgv_intro", true);
    }
    restoreFullScreen();
}

void PackageClass::backCloseHandlerNo1() {
    removeChild(HomePopup.get());
    _clickDeviceBck = false;
    if (loader_) pg::Runtime::get().stage().emit("gameResumed");
    restoreFullScreen();
}

void PackageClass::handleKeys(pg::Event& e) {
    if (e.keyCode != pg::keys::back) return;
    // The platform would close the application, and no later key listener may see it.
    e.preventDefault();
    e.stopImmediatePropagation();
    if (label() == "gameScreen")
        closeGame();
    else
        showBackAlert();
}

void PackageClass::showBackAlert() {
    if (!pg::Dialog::offered()) return;
    pg::Dialog::show("", "Are you sure you want to quit?", {"Yes", "No"}, [](int answer) {
        if (answer == 0) pg::App::get().exit(0);
    });
}

}  // namespace host
