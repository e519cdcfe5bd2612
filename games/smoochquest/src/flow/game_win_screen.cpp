/*
 * Builds the won-level screen and handles the step to the next level. The level number moves on
 * only when Next is tapped, so the message, the log entry and Play Again still refer to the level
 * just won.
 */
#include "flow/game_win_screen.hpp"

#include "flow/end_buttons.hpp"
#include "flow/level_start_screen.hpp"
#include "flow/main.hpp"
#include "kit/sound_manager.hpp"
#include "rules/game_constants.hpp"
#include "rules/game_variables.hpp"
#include "kit/art_parts.hpp"
#include "kit/host_link.hpp"

namespace smoochquest {

GameWinScreen::GameWinScreen() { setName("GameWinScreen"); }

void GameWinScreen::initialize() {
    auto ui = kit::makeArt("GameWinScreenUI");
    auto feedback = kit::need<pg::Clip>(*ui, "feedback_mc");
    auto next = kit::need<pg::Clip>(*ui, "next_btn");
    const auto level = GameVariables::currentLevel;
    kit::host_link::sendStageEvent("CHECKINTERSTITIAL");
    kit::host_link::sendStageEvent("RATEAPP");
    kit::host_link::sendStageEvent("SHOWYOYO");
    kit::SoundManager::callBack().playSound("win_snd", true);
    setUI(ui);
    // Level 3 shows the Next button's second frame; other levels keep the frame it came with.
    if (level == 3) next->showFrame(2);
    feedback->showFrame(int(level));
    listenToEndButtons(*this, *ui, container());
    addListener(*next, pg::events::tap, pg::Handler(this, &GameWinScreen::onNext));
    kit::host_link::logEvent("SMQ - End Screen");
    kit::host_link::logEvent("SMQ - Win Level " + std::to_string(level));
}

void GameWinScreen::onNext() {
    // Going past `MAX_LEVELS` starts over at level 1. The step comes before `addScreen` because
    // the introduction reads `currentLevel` to choose its frame.
    if (++GameVariables::currentLevel > GameConstants::MAX_LEVELS) GameVariables::currentLevel = 1;
    kit::host_link::sendStageEvent("HIDEYOYO");
    if (auto* root = container()) root->addScreen(std::make_shared<LevelStartScreen>());
}

}  // namespace smoochquest
