/*
 * Wires the tutorial's buttons and stops to the frames and clips they act on. Pages look up the
 * game clip at the time of the action, and they reach the pop-up or outer clip through their
 * parents. When a clip or button isn't found, the step that needs it is left out.
 */
#include "tutorial/tutorial_pages.hpp"

#include "clips/game_clip.hpp"
#include "flow/main.hpp"

namespace jiltwing {

namespace {
std::shared_ptr<pg::Node> continueButton(const pg::Container& page) { return page.child("continue_mc"); }

// Takes a plain function pointer, so the lambdas passed in must capture nothing. A part that isn't
// found is skipped and the other still handled.
void forTutorialPrincipal(const pg::Node& from, void (*what)(pg::Clip&)) {
    main* game = gameClip(from);
    if (!game) return;
    for (const char* part : {"princi_mc.principal_mc", "princi_mc.principalshadow_mc"})
        if (auto c = game->get<pg::Clip>(part)) what(*c);
}
}  // namespace

_2sttextcopy_70::_2sttextcopy_70() : pg::Clip("_2sttextcopy_70") {
    if (auto b = continueButton(*this)) b->listen(pg::events::tap, pg::Handler(this, &_2sttextcopy_70::onContinue));
}

void _2sttextcopy_70::onContinue(pg::Event& e) {
    main* game = gameClip(*this);
    if (!game) return;
    if (auto girl = game->get<pg::Clip>("pair_mc.girl_mc")) girl->showFrame(1);
    forTutorialPrincipal(*this, [](pg::Clip& c) { c.playFrom(2); });
    // The button answers once; a second tap would restart the principal and his shadow and play
    // the outer clip on again.
    if (e.currentTarget()) e.currentTarget()->unlisten(pg::events::tap, pg::Handler(this, &_2sttextcopy_70::onContinue));
    // dynamic_cast gives null for a null pointer, so a page with no grandparent just skips the
    // play.
    pg::Container* up = parent() ? parent()->parent() : nullptr;
    if (auto* clip = dynamic_cast<pg::Clip*>(up)) clip->play();
}

TutorialSteps::TutorialSteps() : StoppingClip("tut_steps", {1, 60}) {}

_3sttext_73::_3sttext_73() : pg::Clip("_3sttext_73") {
    onFrame(1, [this] {
        forTutorialPrincipal(*this, [](pg::Clip& c) { c.stop(); });
        main* game = gameClip(*this);
        auto b = continueButton(*this);
        if (game && b) b->listen(pg::events::tap, pg::Handler(game, &main::onCont2));
    });
}

lastpopuup_76::lastpopuup_76() : pg::Clip("lastpopuup_76") {
    onFrame(23, [this] { stop(); });
    onFrame(56, [this] { stop(); });
    onFrame(67, [this] {
        if (main* game = gameClip(*this))
            if (auto skip = game->child("skip_mc")) skip->setVisible(false);
    });
    onFrame(82, [this] {
        stop();
        main* game = gameClip(*this);
        auto start = child("start_mc");
        if (game && start) start->listen(pg::events::press, pg::Handler(game, &main::onStartButton));
    });
}

PopupPage::PopupPage(std::string_view symbol, std::string label) : pg::Clip(symbol), label_(std::move(label)) {
    if (auto b = continueButton(*this)) b->listen(pg::events::tap, pg::Handler(this, &PopupPage::onContinue));
}

void PopupPage::onContinue() {
    // The page must sit directly in the pop-up; under a parent that isn't a clip the tap does
    // nothing.
    if (auto* popup = dynamic_cast<pg::Clip*>(parent())) popup->playFrom(label_);
}

}  // namespace jiltwing
