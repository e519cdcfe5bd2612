#include "main/game_core.hpp"

#include <array>
#include <string_view>

#include "gamecore/by_name.hpp"
#include "gamecore/event_group.hpp"
#include "kit/game_obj.hpp"
#include "kit/host_link.hpp"
#include "kit/sound_manager.hpp"
#include "pg/app.hpp"
#include "pg/art.hpp"
#include "pg/log.hpp"
#include "pg/stage.hpp"
#include "screens/end_screens.hpp"
#include "screens/tutorial.hpp"
#include "top/generic_level.hpp"

namespace roguebeau {

namespace {
constexpr std::array<std::string_view, 3> kLevelEvents = {"pausebutton", "LevelLoose", "LevelWon"};
constexpr std::array<std::string_view, 2> kWinEvents = {"PlayAgain", "NextLevel"};

const char* musicOf(int level) { return level == 1 ? "Level1Sound" : level == 2 ? "Level2Sound" : "Level3TutSound"; }

std::shared_ptr<pg::Node> libraryClip(const char* symbol) {
    auto n = pg::makeSymbol(symbol);
    if (!n) {
        pg::log::warn(std::string("the art has no ") + symbol);
        n = std::make_shared<pg::Clip>();
    }
    n->setName(symbol);
    return n;
}

std::shared_ptr<pg::Node> childOf(const std::shared_ptr<pg::Node>& n, std::string_view name) {
    auto* box = n ? n->asContainer() : nullptr;
    return box ? box->child(name) : nullptr;
}
}  // namespace

GameCore::GameCore()
    : freeze_(
          [] {
              std::vector<gamecore::LevelTimer*> timers;
              for (auto* t : {GenericLevel::timer1.get(), GenericLevel::levelTimeObj.get()})
                  if (t) timers.push_back(t);
              return timers;
          },
          gamecore::FreezeOptions{.playRate = kPlayRate, .mayChangeRate = [this] { return onStage(); },
                                  .refreezeMs = kRefreezeMs}) {
    setName("GameCore");
    listen(pg::events::joinedStage, pg::Handler(this, &GameCore::init));
}

void GameCore::init() {
    if (started_) return;
    started_ = true;
    pg::Runtime::get().stage().setScaleMode(pg::ScaleMode::Letterbox);
    sharedObjectData = pg::SaveStore::open(kit::GameObj::_lvxGameId);
    if (auto* root = parent()) root->listen(pg::events::loaded, pg::Handler(this, &GameCore::onCompletelyDownloaded));
    auto& app = pg::App::get();
    app.listen(pg::events::activate, pg::Handler(this, &GameCore::handleActivate));
    app.listen(pg::events::deactivate, pg::Handler(this, &GameCore::handleDeactivate));
    auto& stage = pg::Runtime::get().stage();
    stage.listen("gamePaused", pg::Handler(this, &GameCore::onPauseGame));
    stage.listen("gameResumed", pg::Handler(this, &GameCore::onResumeGame));
    stage.listen("gameClosed", pg::Handler(this, &GameCore::onCloseGame));
}

// ---- host and app

void GameCore::onPauseGame() { freeze_.gamePaused(); }
void GameCore::onResumeGame() { freeze_.gameResumed(); }
void GameCore::onCloseGame() { freeze_.gameClosed(); }
void GameCore::handleDeactivate() { freeze_.deactivated(); }

void GameCore::handleActivate() { freeze_.activated(); }

// ---- title and tutorial

void GameCore::onCompletelyDownloaded() {
    if (auto* root = parent()) root->unlisten(pg::events::loaded, pg::Handler(this, &GameCore::onCompletelyDownloaded));
    addIntroScreen();
}

void GameCore::playMusic(const char* linkName) {
    auto& sounds = kit::SoundManager::callBack();
    sounds.removeAllSounds();
    sounds.playSound(linkName, true);
}

void GameCore::drop(std::shared_ptr<pg::Node> n) {
    if (n && n->parent() == this) removeChild(n.get());
}

void GameCore::addIntroScreen() {
    playMusic("Level3TutSound");
    _introScreen = libraryClip("IntroScreen");
    _introScreen->setPosition(0, 0);
    addChild(_introScreen);
    if (auto play = childOf(_introScreen, "playBtn")) {
        play->setHandCursor(true);
        play->listen(pg::events::tap, pg::Handler(this, &GameCore::onPlayClicked));
    }
}

void GameCore::onPlayClicked() {
    kit::host_link::logEvent("RBX - Start Game");
    if (auto play = childOf(_introScreen, "playBtn"))
        play->unlisten(pg::events::tap, pg::Handler(this, &GameCore::onPlayClicked));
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
    currentLevel(_levelId);
    _levelScreen = gamecore::createByName<GenericLevel>("src.bottom.levels.Level" + n);
    if (!_levelScreen) return;
    addChild(_levelScreen);
    playMusic(musicOf(_levelId));
    gamecore::listenEach(*this, kLevelEvents, pg::Handler(this, &GameCore::levelHandler));
    addPauseBtn();
}

void GameCore::levelHandler(pg::Event& e) {
    gamecore::unlistenEach(*this, kLevelEvents, pg::Handler(this, &GameCore::levelHandler));
    const std::string type = e.type();
    if (type == "pausebutton") {
        if (_pauseBtn) _pauseBtn->setVisible(false);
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
    const int cause = _levelScreen ? _levelScreen->getIncompleteCause() : 0;
    removeLevel();
    _gameOverScreen = std::make_shared<GameOverScreen>(cause, unsigned(_levelId));
    _gameOverScreen->setPosition(0, 0);
    addChild(_gameOverScreen);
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
    if (e.type() == "NextLevel") _levelId = _levelId % kLevels + 1;
    addLevel();
}

void GameCore::GameOverScreenHandler() {
    unlisten("Play Again", pg::Handler(this, &GameCore::GameOverScreenHandler));
    drop(std::move(_gameOverScreen));
    addLevel();
}

void GameCore::removeLevel() { drop(std::move(_levelScreen)); }

// Nothing ever shows the pause button, so it never takes a press.
void GameCore::addPauseBtn() {
    removePauseBtn();
    _pauseBtn = libraryClip("PauseButton");
    _pauseBtn->setPosition(kPauseBtnX, kPauseBtnY);
    _pauseBtn->setVisible(false);
    _pauseBtn->setHandCursor(true);
    addChild(_pauseBtn);
}

void GameCore::removePauseBtn() { drop(std::move(_pauseBtn)); }

}  // namespace roguebeau
