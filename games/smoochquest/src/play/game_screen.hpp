#pragma once
// The screen on which one level is played: instructions, then the level clock and the onlooker
// turns, kissing, catches and lives, until the level is won or lost. It is the only screen that
// reacts to the host's pause signals and to the app going to the background.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/base_screen.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/text_box.hpp"
#include "pg/display/timer.hpp"
#include "kit/host_freeze.hpp"
#include "rules/game_constants.hpp"

namespace smoochquest {

class GameScreen : public BaseScreen {
public:
    GameScreen();

protected:
    void initialize() override;
    void terminate(pg::Event& e) override;

private:
    // The freeze's debug traces.
    static void trace(std::string_view signal, bool dialogUp);

    void onContinue();
    void startPlay();
    void enableKissing();
    void disableKissing();
    void onCouplePress();
    void onCoupleRelease();

    void startObstacleTurn();
    void onObstacleTick();
    void caught();
    void scheduleCaughtEnd(std::int64_t delayUs);
    void onCaughtEnd();

    void onGameTick();
    void onGameTimeUp();
    void lose(std::string_view cause);

    // Pausing holds every clock that runs, the caught pause included; resuming restarts only
    // what was held.
    void holdClocks();
    void releaseClocks();

    pg::Clip& obstacle(std::uint32_t k) const { return *obstacles_[k - 1]; }

    std::shared_ptr<pg::Clip> _levelUI;
    std::uint32_t _level = 1;
    std::uint32_t _levelTime = 0;
    std::uint32_t _obstacleCount = 3;
    std::uint32_t _numLives = 3;
    std::shared_ptr<pg::Timer> _gameTimer;
    std::string_view _couple_state = GameConstants::COUPLE_STATE_IDLE;
    std::shared_ptr<pg::Timer> _obstacleTimer;
    std::string_view _obstacleState = GameConstants::OBSTACLE_STATE_IDLE;
    std::uint32_t _currentObstacleDelay = 0;
    std::uint32_t _curentObstacleLookTime = 0;
    std::uint32_t _currentObstacle = 0;
    std::uint32_t _curentObstacleAlertTime = 0;
    std::uint32_t _targetScore = 0;
    std::uint32_t _currentScore = 0;
    GameConstants::Pattern _currentObstaclePattern{};
    std::uint32_t _currentObstacleIndex = 0;
    std::uint32_t _obstacleEventTime = 0;

    // Parts of the art, found once.
    std::shared_ptr<pg::Container> holder_;
    std::shared_ptr<pg::Clip> couple_, kissbar_, caughtOverlay_, popup_;
    std::shared_ptr<pg::Node> continueBtn_;
    std::shared_ptr<pg::TextBox> timeText_;
    std::array<std::shared_ptr<pg::Clip>, 3> obstacles_, lives_;

    pg::DelayedCall caughtEnd_;
    std::int64_t caughtEndDue_ = 0;
    struct Held {
        bool levelClock = false;
        bool obstacleClock = false;
        std::optional<std::int64_t> caughtLeftUs;
    };
    std::optional<Held> held_;
    kit::HostFreeze freeze_;
};

}  // namespace smoochquest
