#include "root/document_class.hpp"

#include "kit/game_obj.hpp"
#include "kit/volume_control.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/save_store.hpp"

namespace meetmuse {

DocumentClass_MT8::DocumentClass_MT8() : kit::KitDocument(kSymbol) {
    netConnectionAvailable = false;
    onFrame(kAssetsFrame, [this] { assetsFrame(); });
    sharedObjectData_ = pg::SaveStore::open(kit::GameObj_MT8::_lvxGameId);
    checkNetConnection();
    auto& app = pg::App::get();
    app.listen(pg::events::networkChange, pg::Handler(this, &DocumentClass_MT8::checkNetConnection));
    app.listen(pg::events::activate, pg::Handler(this, &DocumentClass_MT8::handleActivate));
}

DocumentClass_MT8* DocumentClass_MT8::of(pg::Node& n) { return KitDocument::of<DocumentClass_MT8>(n); }

// ---- frame 3

void DocumentClass_MT8::assetsFrame() {
    stop();
    pg::Runtime::get().stage().setScaleMode(pg::ScaleMode::Letterbox);
    createAssets();
}

void DocumentClass_MT8::createAssets() {
    // The toggle mutes everything as it is made; the game clip's title, whose script runs
    // after this one, unmutes again.
    createVolumeControl();
    // The three kit arrays; nothing in the interview reads or changes them, the kit screens do.
    kit::GameObj_MT8::setUpStore(*sharedObjectData_);
}

void DocumentClass_MT8::createVolumeControl() {
    if (!vc) vc = std::make_shared<kit::VolumeControl_MT8>();
    if (vc->parent() != this) addChild(vc);
}

// ---- play again

void DocumentClass_MT8::gameWin() {
    hideYoYo();
    playAgainWin();
}

void DocumentClass_MT8::gameLose() {
    hideYoYo();
    playAgainLose();
}

void DocumentClass_MT8::playAgainWin() { restartInterview(); }
void DocumentClass_MT8::playAgainLose() { restartInterview(); }

void DocumentClass_MT8::restartInterview() {
    if (auto game = get<pg::Clip>("game_mc")) game->playFrom("INFO");
}

void DocumentClass_MT8::skipLevel() { notOffered("lvxSkipLevel"); }
void DocumentClass_MT8::addCustomGameOver() { notOffered("doGameOver"); }

// ---- app

void DocumentClass_MT8::handleActivate() {
    if (auto* s = stage()) s->setOrientation(pg::Orientation::RotatedRight);
}

void DocumentClass_MT8::checkNetConnection() { net_.check(); }

}  // namespace meetmuse
