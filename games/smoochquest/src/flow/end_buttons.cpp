/*
 * Wires the shared end buttons through the screen's own listener registry, so they are dropped
 * with its other listeners when it leaves the stage. Play Again leaves the level number alone and
 * so leads back to the same level's introduction, while the link buttons just pass a request name
 * to the host.
 */
#include "flow/end_buttons.hpp"

#include <string>

#include "flow/level_start_screen.hpp"
#include "flow/main.hpp"
#include "rules/game_variables.hpp"
#include "kit/art_parts.hpp"
#include "kit/host_link.hpp"

namespace smoochquest {

void listenToEndButtons(EventsManager& screen, const pg::Container& ui, Main* root) {
    auto playAgain = kit::need<pg::Node>(ui, "playAgain_btn");
    auto moreGames = kit::need<pg::Node>(ui, "MoreGamesBtn");
    auto rateUs = kit::need<pg::Node>(ui, "rateUsBtn");
    auto feedback = kit::need<pg::Node>(ui, "fb_btn");
    screen.addListener(*playAgain, pg::events::tap, pg::Handler::token(&screen, "playAgain", [root](pg::Event&) {
        kit::host_link::logEvent("SMQ - Replay", "Level " + std::to_string(GameVariables::currentLevel));
        kit::host_link::sendStageEvent("HIDEYOYO");
        if (root) root->addScreen(std::make_shared<LevelStartScreen>());
    }));
    const std::pair<pg::Node*, const char*> links[] = {
        {moreGames.get(), "SHOWMOREGAMES"}, {rateUs.get(), "RATEUS"}, {feedback.get(), "FEEDBACK"}};
    for (const auto& [button, request] : links) {
        // Each handler captures its own copy of the name, since the loop's variables are gone by
        // the time of a tap.
        std::string name = request;
        screen.addListener(*button, pg::events::tap,
                           pg::Handler::token(&screen, name, [name](pg::Event&) { kit::host_link::sendStageEvent(name); }));
    }
}

}  // namespace smoochquest
