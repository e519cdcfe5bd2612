/*
 * Timeline scripts that pace the tutorial by calling into the game clip, while the photo logic
 * itself stays in GameMc. The guided scene starts the per-frame play and the animation opens two
 * photo windows. The feedback clips, which GameMc starts after a photo, either allow a retry or
 * send the animation on. ReadyClip comes last and leaves for the case select.
 */
#include "tutorial/tutorial_clips.hpp"

#include "flow/game_mc.hpp"
#include "root/document_class.hpp"

namespace snoopwell {

TutorialScene::TutorialScene() : pg::Clip(kSymbol) {
    onFrame(1, [this] {
        stop();
        if (auto game = DocumentClass::gameOf(*this)) game->firstTask();
    });
    onFrame(frameOfLabel("part3"), [this] {
        auto game = DocumentClass::gameOf(*this);
        if (!game) return;
        if (auto vf = game->viewfinder()) vf->listen(pg::events::frame, pg::Handler(game.get(), &GameMc::mouseAttachAgain));
        game->nextActivity();
    });
}

TutorialAnimation::TutorialAnimation() : pg::Clip(kSymbol) {
    onFrame(75, [this] { openWindow(true); });
    onFrame(109, [this] { stop(); });
    onFrame(231, [this] { openWindow(false); });
    onFrame(312, [this] { stop(); });
}

// Clearing canClick makes photos count, and the marker, hidden by a good photo, shows again. Only
// the first window also shows inter2 and lets the next press start checkCollision.
void TutorialAnimation::openWindow(bool first) {
    auto game = DocumentClass::gameOf(*this);
    if (!game) return;
    game->canClick = false;
    if (auto m = game->marker()) m->setVisible(true);
    if (!first) return;
    if (auto hint = game->get<pg::Node>("inter2")) hint->setVisible(true);
    game->collisionIsTrue = true;
}

TryAgainPopup::TryAgainPopup() : pg::Clip(kSymbol) {
    onFrame(1, [this] { stop(); });
    onFrame(75, [this] {
        auto game = DocumentClass::gameOf(*this);
        // After a Skip the case select lies over the tutorial: the shutter must stay dead.
        if (!game || !game->tutorialShown()) return;
        // removeClip finds the slot by testCounter, which reset then lowers, so the order matters.
        game->removeClip();
        game->reset();
        if (auto s = game->shutter()) s->listen(pg::events::tap, pg::Handler(game.get(), &GameMc::releasedMouseNext));
    });
}

GoodPhotoClip::GoodPhotoClip() : pg::Clip(kSymbol) {
    onFrame(1, [this] { stop(); });
    onFrame(70, [this] {
        auto game = DocumentClass::gameOf(*this);
        if (!game) return;
        if (auto popup = game->get<pg::Node>("inter3")) popup->setVisible(false);
        if (auto a = game->sceneAnimation()) a->playFrom("2nd");
    });
}

ReadyClip::ReadyClip() : pg::Clip(kSymbol) {
    onFrame(1, [this] { stop(); });
    onFrame(75, [this] {
        setPosition(-140, 290);
        auto* root = DocumentClass::rootOf(*this);
        auto game = root ? root->gameMc() : nullptr;
        // aniOut is set once the second good photo has closed the tutorial.
        if (!game || !game->aniOut) return;
        game->removelisteners();
        root->lvxLevelSelect();
    });
}

}  // namespace snoopwell
