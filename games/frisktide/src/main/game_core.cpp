/*
 * Moves the game from title to tutorial to levels and end screens, taking one screen down and
 * putting the next up. Levels report through events that GameCore hears on itself, and
 * levelHandler turns the first of them into the next step. _levelId alone decides which level
 * addLevel builds, so a replay keeps it and only a next-level choice moves it. The pause menu,
 * help and reset question lie over a paused level, and that level runs on only when the resume
 * button was the one tapped.
 */
#include "main/game_core.hpp"

#include <array>

#include "gamecore/by_name.hpp"
#include "gamecore/event_group.hpp"
#include "kit/host_link.hpp"
#include "kit/sound_manager.hpp"
#include "pg/base/log.hpp"
#include "screens/end_screens.hpp"
#include "screens/pause_menu.hpp"
#include "top/main_level.hpp"

namespace frisktide {

namespace {
constexpr std::array<std::string_view, 4> kLevelEvents = {"pausebutton", "LevelLoose", "LevelWon", "RestartLevel"};
// Only NextLevel changes the level; the other two replay the one just won.
constexpr std::array<std::string_view, 3> kWinEvents = {"PlayAgain", "NextLevel", "Continue"};
// These are paths from the menu, while handelPauseBtnClick compares just the last part, the
// button's own name.
constexpr const char* kPauseButtons[] = {"pause_menu.resume_btn", "pause_menu.help_btn", "pause_menu.replay_btn"};
}  // namespace

// The timers are given as a function, so the level timer is looked up when asked for. With no
// timer set the list is empty.
GameCore::GameCore()
    : gamecore::FlowCore([] {
          std::vector<gamecore::LevelTimer*> timers;
          if (MainLevel::timer1) timers.push_back(MainLevel::timer1.get());
          return timers;
      }) {}

// ---- title and tutorial

void GameCore::addIntroScreen() {
    playMusic("TitleSound");
    _introScreen = libraryClip("IntroScreen");
    _introScreen->setPosition(0, 0);
    addChild(_introScreen);
    onTap(_introScreen, "playBtn", pg::Handler(this, &GameCore::addTutorialScreen), true);
}

void GameCore::addTutorialScreen() {
    kit::host_link::logEvent("FKT - Start Game");
    // Unhooked before the drop, because the button is found through _introScreen.
    onTap(_introScreen, "playBtn", pg::Handler(this, &GameCore::addTutorialScreen), false);
    drop(std::move(_introScreen));
    playMusic("IntroSound");
    _Tutorial = gamecore::createByName<MainLevel>("src.screens.Tutorial");
    if (!_Tutorial) return;
    addChild(_Tutorial);
    kit::host_link::sendStageEvent("SHOWTOPBANNER");
    _Tutorial->listen("gameStart", pg::Handler(this, &GameCore::onTutorialSelectionDone));
}

void GameCore::onTutorialSelectionDone() {
    if (_Tutorial) _Tutorial->unlisten("gameStart", pg::Handler(this, &GameCore::onTutorialSelectionDone));
    drop(std::move(_Tutorial));
    _levelId = 1;
    addLevel();
}

// ---- levels

void GameCore::addLevel() {
    const std::string id = std::to_string(_levelId);
    kit::host_link::logEvent("FKT - Start Screen");
    kit::host_link::logEvent("Start Screen");
    kit::host_link::logEvent("FKT - Start Level " + id);
    // The class is found by its name: _levelId 2 gives src.bottom.levels.Level2, which must match
    // that class's kClassName.
    _levelScreen = gamecore::createByName<MainLevel>("src.bottom.levels.Level" + id);
    if (!_levelScreen) return;
    addChild(_levelScreen);
    currentlevel = _levelId;
    playMusic(_levelId == 1 ? "Level1Sound" : "Level2Sound");
    gamecore::listenEach(*this, kLevelEvents, pg::Handler(this, &GameCore::levelHandler));
    // Added after the level so that the button lies on top of it.
    addPauseBtn();
}

// All four listeners come off first, so one event settles the level and a second cannot start
// another screen change. A branch that still expects something must listen again itself.
void GameCore::levelHandler(pg::Event& e) {
    gamecore::unlistenEach(*this, kLevelEvents, pg::Handler(this, &GameCore::levelHandler));
    const std::string type = e.type();
    if (type == "RestartLevel") {
        drop(std::move(_levelScreen));
        addLevel();
    } else if (type == "pausebutton") {
        hidePauseBtn();
        // A level sends pausebutton when it is already lost but still playing its last pause, so
        // only the loss is still awaited and a restart is no longer heard.
        listen("LevelLoose", pg::Handler(this, &GameCore::levelHandler));
    } else if (type == "LevelWon") {
        // The won level stays on stage under the win screen; levelWinScreenHandler drops it later.
        if (_levelScreen) {
            int score = _levelScreen->getScore();
            int stars = _levelScreen->getStars();
            pg::log::debug("level " + std::to_string(_levelId) + " won: score " + std::to_string(score) + ", stars " +
                           std::to_string(stars));
        }
        drop(std::move(_pauseBtn));
        kit::SoundManager::callBack().removeAllSounds();
        _levelWinScreen = std::make_shared<LevelWinScreen>(_levelId);
        addChild(_levelWinScreen);
        gamecore::listenEach(*this, kWinEvents, pg::Handler(this, &GameCore::levelWinScreenHandler));
    } else if (type == "LevelLoose") {
        // Read before the level is dropped on the next line. Without a level the cause is 1.
        _incompCause = _levelScreen ? _levelScreen->getIncompleteCause() : 1;
        drop(std::move(_levelScreen));
        hidePauseBtn();
        kit::SoundManager::callBack().removeAllSounds();
        _gameOverScreen = std::make_shared<GameOverScreen>(unsigned(_levelId), _incompCause);
        addChild(_gameOverScreen);
        _gameOverScreen->listen("PlayAgain", pg::Handler(this, &GameCore::GameOverScreenHandler));
    }
}

void GameCore::levelWinScreenHandler(pg::Event& e) {
    gamecore::unlistenEach(*this, kWinEvents, pg::Handler(this, &GameCore::levelWinScreenHandler));
    drop(std::move(_levelWinScreen));
    drop(std::move(_levelScreen));
    if (e.type() == "NextLevel") {
        ++_levelId;
        // Wraps after the last level: a win on 2 makes 3, which becomes 1.
        if (_levelId > 2) _levelId = 1;
    }
    addLevel();
}

void GameCore::GameOverScreenHandler() {
    if (_gameOverScreen) _gameOverScreen->unlisten("PlayAgain", pg::Handler(this, &GameCore::GameOverScreenHandler));
    drop(std::move(_gameOverScreen));
    // _levelId is unchanged, so the lost level is built anew.
    addLevel();
}

// ---- the pause button and its overlays

void GameCore::addPauseBtn() {
    // A lost or restarted level leaves its button behind, perhaps hidden, so it goes before the
    // new one is made.
    drop(std::move(_pauseBtn));
    _pauseBtn = libraryClip("PauseButton");
    _pauseBtn->setPosition(kPauseBtnX, kPauseBtnY);
    _pauseBtn->setHandCursor(true);
    // With its children out of the way, the press lands on the button itself.
    if (auto* box = _pauseBtn->asContainer()) box->setChildrenTakePresses(false);
    _pauseBtn->listen(pg::events::tap, pg::Handler(this, &GameCore::onPauseClicked));
    addChild(_pauseBtn);
    listen("Hide Pause Btn", pg::Handler(this, &GameCore::hidePauseBtn));
}

// A level may end after its pause button has gone; there is then nothing to hide.
void GameCore::hidePauseBtn() {
    if (_pauseBtn) _pauseBtn->setVisible(false);
}

void GameCore::onPauseClicked() {
    if (!_levelScreen) return;
    hidePauseBtn();
    _levelScreen->pauseGame();
    addPauseMenu();
}

void GameCore::addPauseMenu() {
    _pauseMenu = std::make_shared<PauseMenu>();
    _pauseMenu->setPosition(0, 0);
    addChild(_pauseMenu);
    hookPauseMenu(true);
}

// Hooking and unhooking share one loop, so both cover the same buttons.
void GameCore::hookPauseMenu(bool on) {
    for (auto path : kPauseButtons) onTap(_pauseMenu, path, pg::Handler(this, &GameCore::handelPauseBtnClick), on);
}

void GameCore::handelPauseBtnClick(pg::Event& e) {
    auto* clicked = dynamic_cast<pg::Node*>(e.currentTarget());
    const std::string name = clicked ? clicked->name() : "";
    // The buttons go dead at once, because after a resume tap the menu stays on stage until its
    // closing animation is done.
    hookPauseMenu(false);
    // Set before hidePauseMenu, which reads it to choose between the animated close and an
    // immediate removal.
    if (name == "resume_btn") _resumeClicked = true;
    hidePauseMenu();
    if (name == "replay_btn") {
        _areYouSureResetPopup = libraryClip("rUSureReset");
        insertBelowPauseBtn(_areYouSureResetPopup);
        for (auto b : {"yes", "no"})
            onTap(_areYouSureResetPopup, b, pg::Handler(this, &GameCore::onResetBtnClicked), true);
    }
    if (name == "help_btn") addInstructionScreen();
}

void GameCore::hidePauseMenu() {
    if (!_resumeClicked) {
        removePauseMenu();
        return;
    }
    // Listened for before the animation starts, so its end cannot be missed.
    listen("Pause Done", pg::Handler(this, &GameCore::onPauseDone));
    if (_pauseMenu) _pauseMenu->playFrom("back");
}

void GameCore::onPauseDone() {
    unlisten("Pause Done", pg::Handler(this, &GameCore::onPauseDone));
    removePauseMenu();
}

void GameCore::removePauseMenu() {
    drop(std::move(_pauseMenu));
    // For help and replay the level stays paused and the button hidden, since another overlay
    // follows.
    if (!_resumeClicked) return;
    if (_pauseBtn) _pauseBtn->setVisible(true);
    _resumeClicked = false;
    if (_levelScreen) _levelScreen->resumeGame();
}

// The overlay takes the button's index and pushes it up: with the button at 3, the overlay lands
// at 3 and the button at 4. Without a button the overlay goes on top.
void GameCore::insertBelowPauseBtn(const std::shared_ptr<pg::Node>& overlay) {
    overlay->setPosition(0, 0);
    int at = _pauseBtn ? indexOf(_pauseBtn.get()) : -1;
    addChildAt(overlay, at < 0 ? childCount() : std::size_t(at));
}

void GameCore::addInstructionScreen() {
    hidePauseBtn();
    _instructionScreen = libraryClip("InstructionScreen");
    insertBelowPauseBtn(_instructionScreen);
    onTap(_instructionScreen, "backBtn", pg::Handler(this, &GameCore::onInstBackClicked), true);
}

void GameCore::onInstBackClicked() {
    onTap(_instructionScreen, "backBtn", pg::Handler(this, &GameCore::onInstBackClicked), false);
    drop(std::move(_instructionScreen));
    // A new menu is built, and the level below has stayed paused throughout.
    addPauseMenu();
}

void GameCore::onResetBtnClicked(pg::Event& e) {
    auto* clicked = dynamic_cast<pg::Node*>(e.currentTarget());
    // The name is read before the popup that holds the button is dropped.
    const std::string name = clicked ? clicked->name() : "";
    for (auto b : {"yes", "no"}) onTap(_areYouSureResetPopup, b, pg::Handler(this, &GameCore::onResetBtnClicked), false);
    drop(std::move(_areYouSureResetPopup));
    // The event goes to levelHandler, which listens on this same object while a level runs. A no
    // returns to the pause menu with the level still paused.
    if (name == "yes")
        emit("RestartLevel", true);
    else
        addPauseMenu();
}

}  // namespace frisktide
