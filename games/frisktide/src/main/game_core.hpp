#pragma once
// The flow of the game. Every screen is a child of GameCore, which moves between them: the
// title, the tutorial, level 1 and level 2 (created by class name), the win and game-over
// screens, and the pause button with its pause menu, help screen and replay confirmation. It
// also freezes and unfreezes play for the host's pause, resume and close and for the app's
// deactivation and activation.
//
// Children, bottom up: the level (or the title, or the tutorial); the help screen and the
// replay confirmation, directly below the pause button; the pause button; the pause menu and
// the end screens, each added on top when it opens.
#include <memory>

#include "gamecore/flow_core.hpp"

namespace frisktide {

class MainLevel;
class GameOverScreen;

class GameCore : public gamecore::FlowCore {
public:
    static constexpr double kPauseBtnX = 1000, kPauseBtnY = 24;

    GameCore();

    static inline bool canKiss = true;     // each level's first value
    static inline int currentlevel = 0;    // set after a level is added

    int _levelId = 0;
    std::shared_ptr<pg::Node> _introScreen;
    std::shared_ptr<MainLevel> _Tutorial;
    std::shared_ptr<MainLevel> _levelScreen;
    std::shared_ptr<pg::Node> _levelWinScreen;
    std::shared_ptr<GameOverScreen> _gameOverScreen;
    std::shared_ptr<pg::Node> _pauseBtn;
    std::shared_ptr<pg::Clip> _pauseMenu;
    std::shared_ptr<pg::Node> _instructionScreen;
    std::shared_ptr<pg::Node> _areYouSureResetPopup;
    bool _resumeClicked = false;
    unsigned _incompCause = 0;

private:
    void addIntroScreen() override;
    void addTutorialScreen();
    void onTutorialSelectionDone();
    void addLevel();
    void levelHandler(pg::Event& e);
    void levelWinScreenHandler(pg::Event& e);
    void GameOverScreenHandler();
    void addPauseBtn();
    void hidePauseBtn();
    void onPauseClicked();
    void addPauseMenu();
    void hookPauseMenu(bool on);
    void handelPauseBtnClick(pg::Event& e);
    void hidePauseMenu();
    void onPauseDone();
    void removePauseMenu();
    void addInstructionScreen();
    void onInstBackClicked();
    void onResetBtnClicked(pg::Event& e);
    void insertBelowPauseBtn(const std::shared_ptr<pg::Node>& overlay);
};

}  // namespace frisktide
