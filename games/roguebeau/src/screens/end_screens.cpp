/*
 * Both end screens rest on the shared EndScreen: setup supplies the host events and the feedback
 * button, open hooks the remaining buttons and picks frames, and a press ends in leave with the
 * event name GameCore waits for.
 */
#include "screens/end_screens.hpp"

#include "kit/host_link.hpp"

namespace roguebeau {

namespace {
gamecore::EndScreenSetup setup() {
    return {.openEvents = {"CHECKINTERSTITIAL", "RATEAPP", "SHOWYOYO"}, .feedbackBtn = "feedbackBtn"};
}

// A child that isn't found as a clip is passed over, so the screen still opens without it.
void showFrameOf(pg::Container& screen, std::string_view child, int frame) {
    if (auto c = screen.get<pg::Clip>(child)) c->showFrame(frame);
}
}  // namespace

LevelWinScreen::LevelWinScreen(int level) : gamecore::EndScreen(kSymbol, setup()), _level(level) { setName(kSymbol); }

void LevelWinScreen::open() {
    if (_level == kLastLevel) showFrameOf(*this, "next_btn", 2);
    hook("playAgain_btn", pg::Handler(this, &LevelWinScreen::onPlayAgain));
    hook("next_btn", pg::Handler(this, &LevelWinScreen::onNext));
}

void LevelWinScreen::onPlayAgain() {
    kit::host_link::logEvent("RBX - Play Again", std::to_string(_level));
    leave("PlayAgain");
}

void LevelWinScreen::onNext() { leave("NextLevel"); }

GameOverScreen::GameOverScreen(int cause, unsigned level)
    : gamecore::EndScreen(kSymbol, setup()), _incompCause(cause), _level(level) {
    setName(kSymbol);
}

void GameOverScreen::open() {
    hook("playAgain_btn", pg::Handler(this, &GameOverScreen::onPlayAgain));
    // Only cause 1 selects the time frame; every other number shows the hearts frame.
    showFrameOf(*this, "cause_mc", _incompCause == 1 ? 2 : 1);
}

void GameOverScreen::onPlayAgain() {
    kit::host_link::logEvent("RBX - Play Again", std::to_string(_level));
    leave("Play Again");
}

}  // namespace roguebeau
