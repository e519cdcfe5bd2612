#pragma once
// The flow of the game. Every screen is a child of GameCore, each new one on top: the title,
// the tutorial (created by class name), levels 1 to 3 (created by class name, "Level3" leading
// back to "Level1"), the win screen over the won level, and the lose screen. It also freezes
// play for the host's pause, resume and close and for the app's deactivation and activation:
// while the host's leave dialog is up an activation lets the game run only 50 ms.
#include <memory>

#include "gamecore/flow_core.hpp"

namespace roguebeau {

class GenericLevel;
class Tutorial;
class LevelWinScreen;
class GameOverScreen;

class GameCore : public gamecore::FlowCore {
public:
    static constexpr double kPlayRate = 24;
    static constexpr double kRefreezeMs = 50;
    static constexpr double kPauseBtnX = 1000, kPauseBtnY = 20;
    static constexpr int kLevels = 3;

    GameCore();

    // The number of the level being started; the level reads it for its countdown.
    static inline int currentLevelSent = 0;
    static int currentLevel(int n) { return currentLevelSent = n; }

    int _levelId = 0;
    std::shared_ptr<pg::Node> _introScreen;
    std::shared_ptr<Tutorial> _Tutorial;
    std::shared_ptr<GenericLevel> _levelScreen;
    std::shared_ptr<LevelWinScreen> _levelWinScreen;
    std::shared_ptr<GameOverScreen> _gameOverScreen;
    std::shared_ptr<pg::Node> _pauseBtn;

private:
    void addIntroScreen() override;
    void onPlayClicked();
    void addTutorialScreen();
    void onTutorialSelectionDone();
    void addLevel();
    void levelHandler(pg::Event& e);
    void addLevelWinScreen();
    void levelWinScreenHandler(pg::Event& e);
    void addLevelLoseScreen();
    void GameOverScreenHandler();
    void removeLevel();
    void addPauseBtn();
    void removePauseBtn();
};

}  // namespace roguebeau
