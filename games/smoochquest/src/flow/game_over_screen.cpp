/*
 * Builds the lost-level screen when it joins the stage: host requests, sound, art and shared
 * buttons, then the log entries. `loseCause` picks the message and goes out with the log entry.
 */
#include "flow/game_over_screen.hpp"

#include "flow/end_buttons.hpp"
#include "kit/sound_manager.hpp"
#include "rules/game_variables.hpp"
#include "kit/art_parts.hpp"
#include "kit/host_link.hpp"

namespace smoochquest {

GameOverScreen::GameOverScreen() { setName("GameOverScreen"); }

// BaseScreen calls this after it has set `container()`, which Play Again needs to open the next
// screen.
void GameOverScreen::initialize() {
    auto ui = kit::makeArt("GameOverScreenUI");
    auto feedback = kit::need<pg::Clip>(*ui, "feedback_mc");
    kit::host_link::sendStageEvent("CHECKINTERSTITIAL");
    kit::host_link::sendStageEvent("RATEAPP");
    kit::host_link::sendStageEvent("SHOWYOYO");
    kit::SoundManager::callBack().playSound("lose_snd", true);
    setUI(ui);
    feedback->showFrame(GameVariables::loseCause);
    listenToEndButtons(*this, *ui, container());
    kit::host_link::logEvent("SMQ - End Screen");
    kit::host_link::logEvent("SMQ - Lose Level " + std::to_string(GameVariables::currentLevel), GameVariables::loseCause);
}

}  // namespace smoochquest
