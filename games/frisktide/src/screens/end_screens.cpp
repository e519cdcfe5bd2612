/*
 * Fills in the two end screens that share the base EndScreen and one setup. open logs the
 * analytics, sets the frames that depend on the result and hooks the buttons; each button handler
 * then calls leave with the name of the event that takes the player onward.
 */
#include "screens/end_screens.hpp"

#include "kit/host_link.hpp"
#include "top/scene.hpp"

namespace frisktide {

namespace {
gamecore::EndScreenSetup setup() {
    return {.openEvents = {"SHOWYOYO", "CHECKINTERSTITIAL", "RATEAPP"}, .feedbackBtn = "feedback_btn"};
}
}  // namespace

GameOverScreen::GameOverScreen(unsigned level, unsigned cause)
    : gamecore::EndScreen(kSymbol, setup()), _level(level), _incompCause(cause == 1 ? "Out of time" : "Out of Life") {
    setName(kSymbol);
}

void GameOverScreen::open() {
    // The same string picks the frame of cause_mc and goes out as the detail of the lose event, so
    // new wording needs a matching label in the art.
    scene::showFrame(*this, "cause_mc", _incompCause);
    kit::host_link::logEvent("FKT - End Screen");
    kit::host_link::logEvent("End Screen");
    kit::host_link::logEvent("FKT - Lose Level " + std::to_string(_level), _incompCause);
    hook("playagain_btn", pg::Handler(this, &GameOverScreen::onPlayAgain));
}

void GameOverScreen::onPlayAgain() {
    kit::host_link::logEvent("FKT - Replay");
    leave("PlayAgain");
}

LevelWinScreen::LevelWinScreen(int level) : gamecore::EndScreen(kSymbol, setup()), _level(level) { setName(kSymbol); }

void LevelWinScreen::open() {
    kit::host_link::logEvent("FKT - End Screen");
    kit::host_link::logEvent("End Screen");
    kit::host_link::logEvent("FKT - Win Level " + std::to_string(_level));
    if (_level == 2) scene::showFrame(*this, "next_btn", 2);
    hook("next_btn", pg::Handler(this, &LevelWinScreen::onNext));
    hook("playagain_btn", pg::Handler(this, &LevelWinScreen::onPlayAgain));
}

// Next sends the same event after either level, so the choice of the following level is not made
// here.
void LevelWinScreen::onNext() { leave("NextLevel"); }

void LevelWinScreen::onPlayAgain() {
    kit::host_link::logEvent("FKT - Replay", std::to_string(_level));
    leave("PlayAgain");
}

}  // namespace frisktide
