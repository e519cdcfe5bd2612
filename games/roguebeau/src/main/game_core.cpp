/*
 * Moves the player from the title through the tutorial to the levels and their end screens.
 * _levelId chooses the level, and addLevel publishes it through currentLevel before it creates
 * that level. The level's outcome arrives as an event heard on this node, and levelHandler turns
 * it into a win or a lose screen. A won level stays under its win screen until a button is
 * pressed, while a lost one is removed before the lose screen is built. Each handler takes its
 * listeners off first, so one outcome or press moves the flow one step.
 */
#include "main/game_core.hpp"

#include <array>
#include <string_view>

#include "gamecore/by_name.hpp"
#include "gamecore/event_group.hpp"
#include "kit/host_link.hpp"
#include "kit/sound_manager.hpp"
#include "screens/end_screens.hpp"
#include "screens/tutorial.hpp"
#include "top/generic_level.hpp"

namespace roguebeau {

namespace {
// Both lists are hooked and unhooked as a whole, so the names must match the events that the level
// and the win screen send.
constexpr std::array<std::string_view, 3> kLevelEvents = {"pausebutton", "LevelLoose", "LevelWon"};
constexpr std::array<std::string_view, 2> kWinEvents = {"PlayAgain", "NextLevel"};

// Level 3 shares its track with the title and the tutorial.
const char* musicOf(int level) { return level == 1 ? "Level1Sound" : level == 2 ? "Level2Sound" : "Level3TutSound"; }
}  // namespace

GameCore::GameCore()
    : gamecore::FlowCore(
          [] {
              // Reads the statics when it is called, because each level that starts puts its own
              // timers there; a null one is left out.
              std::vector<gamecore::LevelTimer*> timers;
              for (auto* t : {GenericLevel::timer1.get(), GenericLevel::levelTimeObj.get()})
                  if (t) timers.push_back(t);
              return timers;
          },
          gamecore::FreezeOptions{.playRate = kPlayRate, .mayChangeRate = [this] { return onStage(); },
                                  .refreezeMs = kRefreezeMs}) {}

// ---- title and tutorial

void GameCore::addIntroScreen() {
    playMusic("Level3TutSound");
    _introScreen = libraryClip("IntroScreen");
    _introScreen->setPosition(0, 0);
    addChild(_introScreen);
    onTap(_introScreen, "playBtn", pg::Handler(this, &GameCore::onPlayClicked), true);
}

void GameCore::onPlayClicked() {
    kit::host_link::logEvent("RBX - Start Game");
    // The tap comes off while _introScreen still holds the screen; the next line hands it over to
    // drop.
    onTap(_introScreen, "playBtn", pg::Handler(this, &GameCore::onPlayClicked), false);
    drop(std::move(_introScreen));
    addTutorialScreen();
    kit::host_link::sendStageEvent("SHOWTOPBANNER");
}

void GameCore::addTutorialScreen() {
    playMusic("Level3TutSound");
    _Tutorial = gamecore::createByName<Tutorial>(Tutorial::kClassName);
    if (!_Tutorial) return;
    addChild(_Tutorial);
    _Tutorial->listen("gameStart", pg::Handler(this, &GameCore::onTutorialSelectionDone));
}

void GameCore::onTutorialSelectionDone() {
    // Skip and the animation's end both send this event, and whichever comes first ends the
    // tutorial.
    if (!_Tutorial) return;
    _Tutorial->unlisten("gameStart", pg::Handler(this, &GameCore::onTutorialSelectionDone));
    drop(std::move(_Tutorial));
    _levelId = 1;
    addLevel();
}

// ---- levels

void GameCore::addLevel() {
    const std::string n = std::to_string(_levelId);
    kit::host_link::logEvent("RBX - Start Screen");
    kit::host_link::logEvent("Start Screen");
    kit::host_link::logEvent("RBX - Start Level " + n);
    // Must be set before the level joins the stage, because its start reads this number to pick
    // the countdown.
    currentLevel(_levelId);
    _levelScreen = gamecore::createByName<GenericLevel>("src.bottom.levels.Level" + n);
    if (!_levelScreen) return;
    addChild(_levelScreen);
    playMusic(musicOf(_levelId));
    gamecore::listenEach(*this, kLevelEvents, pg::Handler(this, &GameCore::levelHandler));
    addPauseBtn();
}

void GameCore::levelHandler(pg::Event& e) {
    // All three go at once, so a level that has reported its win can't also report a loss.
    gamecore::unlistenEach(*this, kLevelEvents, pg::Handler(this, &GameCore::levelHandler));
    const std::string type = e.type();
    if (type == "pausebutton") {
        if (_pauseBtn) _pauseBtn->setVisible(false);
        // After this event only a loss is still heard: a LevelWon sent later finds no listener,
        // and repeats of pausebutton are ignored.
        listen("LevelLoose", pg::Handler(this, &GameCore::levelHandler));
    } else if (type == "LevelWon") {
        addLevelWinScreen();
    } else if (type == "LevelLoose") {
        addLevelLoseScreen();
    }
}

void GameCore::addLevelWinScreen() {
    kit::SoundManager::callBack().removeAllSounds();
    removePauseBtn();
    _levelWinScreen = std::make_shared<LevelWinScreen>(_levelId);
    _levelWinScreen->setPosition(0, 0);
    addChild(_levelWinScreen);
    gamecore::listenEach(*this, kWinEvents, pg::Handler(this, &GameCore::levelWinScreenHandler));
    const std::string n = std::to_string(_levelId);
    kit::host_link::logEvent("RBX - End Screen");
    kit::host_link::logEvent("End Screen");
    kit::host_link::logEvent("RBX - Win Level " + n);
}

// The level's music goes on under the lose screen.
void GameCore::addLevelLoseScreen() {
    // Taken before removeLevel gives up the level that knows the cause.
    const int cause = _levelScreen ? _levelScreen->getIncompleteCause() : 0;
    removeLevel();
    _gameOverScreen = std::make_shared<GameOverScreen>(cause, unsigned(_levelId));
    _gameOverScreen->setPosition(0, 0);
    addChild(_gameOverScreen);
    // This name has a space and the win screen's "PlayAgain" has none; each must match what its
    // screen passes to leave.
    listen("Play Again", pg::Handler(this, &GameCore::GameOverScreenHandler));
    const std::string n = std::to_string(_levelId);
    kit::host_link::logEvent("RBX - End Screen");
    kit::host_link::logEvent("End Screen");
    kit::host_link::logEvent("RBX - Lose Level " + n, cause == 1 ? "Out of time" : "Out of Life");
}

void GameCore::levelWinScreenHandler(pg::Event& e) {
    gamecore::unlistenEach(*this, kWinEvents, pg::Handler(this, &GameCore::levelWinScreenHandler));
    drop(std::move(_levelWinScreen));
    removeLevel();
    // Steps 1 to 2, 2 to 3, and 3 back to 1, as 3 % 3 + 1 is 1. "PlayAgain" keeps the number, so
    // the same level is built anew.
    if (e.type() == "NextLevel") _levelId = _levelId % kLevels + 1;
    addLevel();
}

// The lost level is already gone, so only the screen is dropped; _levelId is unchanged and the
// same level starts again.
void GameCore::GameOverScreenHandler() {
    unlisten("Play Again", pg::Handler(this, &GameCore::GameOverScreenHandler));
    drop(std::move(_gameOverScreen));
    addLevel();
}

void GameCore::removeLevel() { drop(std::move(_levelScreen)); }

// Nothing ever shows the pause button, so it never takes a press.
void GameCore::addPauseBtn() {
    // A lost level leaves its button behind, and this takes it off before the next one is added.
    removePauseBtn();
    _pauseBtn = libraryClip("PauseButton");
    _pauseBtn->setPosition(kPauseBtnX, kPauseBtnY);
    _pauseBtn->setVisible(false);
    _pauseBtn->setHandCursor(true);
    addChild(_pauseBtn);
}

// Before the first level, and after a win, there is no button and drop is given a null pointer.
void GameCore::removePauseBtn() { drop(std::move(_pauseBtn)); }

}  // namespace roguebeau
