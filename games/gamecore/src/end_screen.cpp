/*
 * Connects an end screen to its host. Joining the stage leads to onJoined, which calls the
 * subclass's open, attaches the tap handlers through hook and then sends the configured events;
 * leave is there for the subclass to call.
 */
#include "gamecore/end_screen.hpp"

#include "kit/host_link.hpp"
#include "pg/base/log.hpp"

namespace gamecore {

EndScreen::EndScreen(std::string_view symbol, EndScreenSetup setup) : pg::Clip(symbol), setup_(std::move(setup)) {
    listen(pg::events::joinedStage, pg::Handler(this, &EndScreen::onJoined));
}

void EndScreen::onJoined() {
    if (opened_) return;
    // Set before open, so a further join event raised while open runs cannot start the sequence
    // again.
    opened_ = true;
    open();
    hook(setup_.moreGamesBtn, pg::Handler(this, &EndScreen::onMoreGames));
    hook(setup_.rateUsBtn, pg::Handler(this, &EndScreen::onRateUs));
    hook(setup_.feedbackBtn, pg::Handler(this, &EndScreen::onFeedback));
    for (const auto& e : setup_.openEvents) kit::host_link::sendStageEvent(e);
}

void EndScreen::hook(std::string_view child, const pg::Handler& handler) {
    auto button = this->child(child);
    if (!button) {
        pg::log::warn("the end screen " + name() + " has no button " + std::string(child));
        return;
    }
    button->setHandCursor(true);
    button->listen(pg::events::tap, handler);
}

void EndScreen::leave(std::string_view bubblingEvent) {
    // The host is told first, since a handler of the bubbling event may take this screen down.
    kit::host_link::sendStageEvent("HIDEYOYO");
    emit(bubblingEvent, true);
}

void EndScreen::onMoreGames() { kit::host_link::sendStageEvent("SHOWMOREGAMES"); }
void EndScreen::onRateUs() { kit::host_link::sendStageEvent("RATEUS"); }
void EndScreen::onFeedback() { kit::host_link::sendStageEvent("FEEDBACK"); }

}  // namespace gamecore
