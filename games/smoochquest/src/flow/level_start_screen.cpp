/*
 * Shows the introduction of the current level and opens the play screen when the start button is
 * tapped. The level number is the frame number of the art, so the art needs one frame per level in
 * level order.
 */
#include "flow/level_start_screen.hpp"

#include "flow/main.hpp"
#include "kit/sound_manager.hpp"
#include "play/game_screen.hpp"
#include "rules/game_variables.hpp"
#include "kit/art_parts.hpp"
#include "kit/host_link.hpp"

namespace smoochquest {

LevelStartScreen::LevelStartScreen() { setName("LevelStartScreen"); }

void LevelStartScreen::initialize() {
    auto ui = kit::makeArt("LevelStartScreenUI");
    auto start = kit::need<pg::Node>(*ui, "start_btn");
    kit::host_link::sendStageEvent("SHOWTOPBANNER");
    kit::SoundManager::callBack().playSound("instruction_snd", true);
    setUI(ui);
    ui->showFrame(int(GameVariables::currentLevel));
    addListener(*start, pg::events::tap, pg::Handler(this, &LevelStartScreen::onStart));
    kit::host_link::logEvent("SMQ - Start Screen");
    kit::host_link::logEvent("Start Screen");
}

void LevelStartScreen::onStart() {
    // `container()` is null when the screen's parent is not a Main, and the tap then does nothing.
    if (auto* root = container()) root->addScreen(std::make_shared<GameScreen>());
}

}  // namespace smoochquest
