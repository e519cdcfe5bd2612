/*
 * Puts up the title art with its sound and waits for the play button, which logs the start and
 * moves on to the level introduction. The tap listener belongs to the screen, so it ends with the
 * visit.
 */
#include "flow/start_screen.hpp"

#include "flow/level_start_screen.hpp"
#include "flow/main.hpp"
#include "kit/sound_manager.hpp"
#include "kit/art_parts.hpp"
#include "kit/host_link.hpp"

namespace smoochquest {

StartScreen::StartScreen() { setName("StartScreen"); }

void StartScreen::initialize() {
    auto ui = kit::makeArt("StartScreenUI");
    auto play = kit::need<pg::Node>(*ui, "play_btn");
    setUI(ui);
    kit::SoundManager::callBack().playSound("instruction_snd", true);
    addListener(*play, pg::events::tap, pg::Handler(this, &StartScreen::onPlay));
}

void StartScreen::onPlay() {
    kit::host_link::logEvent("SMQ - Start Game");
    if (auto* root = container()) root->addScreen(std::make_shared<LevelStartScreen>());
}

}  // namespace smoochquest
