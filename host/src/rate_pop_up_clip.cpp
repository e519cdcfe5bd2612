#include "rate_pop_up_clip.hpp"

#include "package_class.hpp"

namespace host {

RatePopUpClip::RatePopUpClip() : pg::Clip("RatePopUpClip") {
    onFrame(1, [this] {
        rated = false;
        PackageClass::showAdBanner(false);
    });
    onFrame(kAnswerFrame, [this] {
        stop();
        if (auto now = child("rateNow")) now->listen(pg::events::tap, pg::Handler(this, &RatePopUpClip::onRateNow));
        if (auto close = child("rateClose")) close->listen(pg::events::tap, pg::Handler(this, &RatePopUpClip::onClose));
    });
    onFrame(kGoodbyeFrame, [this] { showAnswer("rateInvisible", rated); });
    onFrame(17, [this] { showAnswer("rateBtn", !rated); });
    onFrame(27, [this] {
        auto* main = PackageClass::_instance;
        if (!main) return;
        if (rated) {
            // The host's timeline has no "Blank": that jump is the runtime's logged no-op.
            main->showFrame("Blank");
            main->showFrame("LevelSelect");
        }
        main->removeCustomRatePopUp();
    });
}

// The host plays the pop-up on once the store page is open; offline it stays on the question.
void RatePopUpClip::onRateNow(pg::Event&) {
    rated = true;
    if (PackageClass::_instance) PackageClass::_instance->customRate();
}

// Closing forgets a rating that never reached the store.
void RatePopUpClip::onClose(pg::Event&) {
    rated = false;
    playFrom(kGoodbyeFrame);
}

void RatePopUpClip::showAnswer(const char* name, bool shown) {
    if (auto art = child(name)) art->setVisible(shown);
}

}  // namespace host
