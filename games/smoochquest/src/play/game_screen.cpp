/*
 * Runs one level from the instruction popup to its win or loss. Once the popup is dismissed, two
 * one-second timers drive it: one counts the level down and scores kissing time, the other takes
 * an onlooker from idle through alert and look. Pointer events set _couple_state and the onlooker
 * timer sets _obstacleState; whichever completes the pair of kiss and look calls caught, which
 * takes a life and halts turns and input until a delayed call resumes them or ends the level. Both
 * endings replace this screen through its container.
 */
#include "play/game_screen.hpp"

#include <algorithm>

#include "flow/game_over_screen.hpp"
#include "flow/game_win_screen.hpp"
#include "flow/main.hpp"
#include "framework/array_utils.hpp"
#include "kit/sound_manager.hpp"
#include "pg/base/log.hpp"
#include "pg/display/stage.hpp"
#include "rules/game_variables.hpp"
#include "kit/art_parts.hpp"
#include "kit/host_link.hpp"

namespace smoochquest {

namespace {
constexpr double kSecondMs = 1000;
constexpr double kPlayRate = 24;
}  // namespace

// Registered straight with the application and the stage, so the registry's teardown does not
// reach the freeze: terminate detaches it itself.
GameScreen::GameScreen()
    : freeze_([this] { holdClocks(); }, [this] { releaseClocks(); },
              kit::FreezeOptions{.playRate = kPlayRate, .mayChangeRate = [this] { return onStage(); }, .trace = trace}) {
    setName("GameScreen");
}

void GameScreen::trace(std::string_view signal, bool dialogUp) {
    const std::string flag = dialogUp ? "true" : "false";
    if (signal == "deactivate") pg::log::debug("game deac " + flag);
    else if (signal == "activate") pg::log::debug("game activate " + flag);
    else if (signal == "gamePaused") pg::log::debug("game onPauseGame");
    else if (signal == "gameResumed") pg::log::debug("game onResumeGame");
    else if (signal == "gameClosed") pg::log::debug("game onCloseGame");
}

void GameScreen::initialize() {
    using C = GameConstants;
    // The clamp keeps _level - 1 inside the three-entry level tables: a stored 0 plays level 1, a
    // stored 9 plays level 3.
    _level = std::clamp<std::uint32_t>(GameVariables::currentLevel, 1, C::MAX_LEVELS);
    _levelTime = C::LEVEL_TIME[_level - 1];
    _targetScore = C::LEVEL_TARGET[_level - 1];
    _obstacleCount = 3;
    _numLives = 3;
    _currentScore = 0;
    std::uint32_t pattern = GameVariables::currentObstaclePattern();
    _currentObstaclePattern = C::OBSTACLE_PATTERNS[pattern];
    _currentObstacleIndex = 0;
    pg::log::debug("pattern " + std::to_string(pattern));

    // Every part of the art is found before anything is registered.
    auto ui = kit::makeArt("GameScreenUI");
    holder_ = kit::need<pg::Container>(*ui, "holder_mc");
    kissbar_ = kit::need<pg::Clip>(*ui, "hud_mc.kissbar_mc");
    timeText_ = kit::need<pg::TextBox>(*ui, "hud_mc.time_txt");
    caughtOverlay_ = kit::need<pg::Clip>(*ui, "caught_mc");
    popup_ = kit::need<pg::Clip>(*ui, "inst_popup");
    continueBtn_ = kit::need<pg::Node>(*popup_, "continue_btn");
    _levelUI = kit::makeArt("LevelUI_" + std::to_string(_level));
    couple_ = kit::need<pg::Clip>(*_levelUI, "couple_mc");
    for (std::uint32_t k = 1; k <= _obstacleCount; ++k) {
        obstacles_[k - 1] = kit::need<pg::Clip>(*_levelUI, "obstacle" + std::to_string(k));
        lives_[k - 1] = kit::need<pg::Clip>(*ui, "hud_mc.life" + std::to_string(k));
    }

    freeze_.attach();
    setUI(ui);
    // Presses anywhere over the scene reach the holder itself.
    _levelUI->setTakesPresses(false);
    _levelUI->setChildrenTakePresses(false);
    holder_->addChild(_levelUI);

    for (auto& o : obstacles_) o->showFrame(C::OBSTACLE_STATE_IDLE);
    couple_->showFrame(C::COUPLE_STATE_IDLE);
    _couple_state = C::COUPLE_STATE_IDLE;
    kissbar_->showFrame(1);
    timeText_->setText(std::to_string(_levelTime));
    for (auto& life : lives_) life->showFrame(1);
    _obstacleState = C::OBSTACLE_STATE_IDLE;
    caughtOverlay_->stop();
    caughtOverlay_->setVisible(false);

    popup_->showFrame(1);
    addListener(*continueBtn_, pg::events::tap, pg::Handler(this, &GameScreen::onContinue));

    kit::SoundManager::callBack().playSound("level" + std::to_string(_level) + "_snd", true);
    kit::host_link::logEvent("SMQ - Start Level " + std::to_string(_level));
}

void GameScreen::terminate(pg::Event& e) {
    BaseScreen::terminate(e);
    freeze_.detach();
    // The weak pointer in the delayed call would still lock, because MainScreen retains a replaced
    // screen, so it takes this cancel to keep onCaughtEnd from running after the level is gone.
    caughtEnd_.cancel();
    held_.reset();
    for (auto* clock : {&_gameTimer, &_obstacleTimer}) {
        if (*clock) (*clock)->stop();
        clock->reset();
    }
    if (_levelUI) _levelUI->removeFromParent();
    _levelUI.reset();
}

// ---- host and app signals

void GameScreen::holdClocks() {
    // A second signal while paused must not overwrite the record: the clocks are stopped by then,
    // so a new record would be empty and nothing would restart.
    if (held_) return;
    Held h;
    if (_gameTimer && _gameTimer->running()) {
        h.levelClock = true;
        _gameTimer->stop();
    }
    if (_obstacleTimer && _obstacleTimer->running()) {
        h.obstacleClock = true;
        _obstacleTimer->stop();
    }
    if (caughtEnd_.pending()) {
        // Only the remainder is kept: a 2-second caught pause held after 0.5 s leaves 1,500,000
        // microseconds for releaseClocks to schedule afresh.
        h.caughtLeftUs = caughtEndDue_ - pg::Runtime::get().now();
        caughtEnd_.cancel();
    }
    held_ = h;
}

void GameScreen::releaseClocks() {
    if (!held_) return;
    Held h = *held_;
    held_.reset();
    // A set flag implies that its timer exists, since terminate drops held_ along with the timers.
    // They were stopped, not reset.
    if (h.levelClock) _gameTimer->start();
    if (h.obstacleClock) _obstacleTimer->start();
    if (h.caughtLeftUs) scheduleCaughtEnd(*h.caughtLeftUs);
}

// ---- instructions and play

void GameScreen::onContinue() {
    // The same button is tapped twice and the popup's frame tells the taps apart: on level 2 the
    // first goes from frame 1 to frame 3, the second closes the popup and starts play.
    if (popup_->frame() == 1) {
        popup_->showFrame(int(1 + _level));
        return;
    }
    popup_->setVisible(false);
    removeListener(*continueBtn_, pg::events::tap, pg::Handler(this, &GameScreen::onContinue));
    startPlay();
}

void GameScreen::startPlay() {
    _gameTimer = pg::makeTimer(kSecondMs, int(_levelTime));
    addListener(*_gameTimer, pg::events::tick, pg::Handler(this, &GameScreen::onGameTick));
    addListener(*_gameTimer, pg::events::ticksDone, pg::Handler(this, &GameScreen::onGameTimeUp));
    _gameTimer->start();
    startObstacleTurn();
    enableKissing();
}

// Runs at the start of play and after each survived catch. Release, leave and cancel share one
// handler, which may therefore run without a kiss and then just sets idle again.
void GameScreen::enableKissing() {
    addListener(*holder_, pg::events::press, pg::Handler(this, &GameScreen::onCouplePress));
    addListener(*holder_, pg::events::release, pg::Handler(this, &GameScreen::onCoupleRelease));
    addListener(*holder_, pg::events::pointerLeave, pg::Handler(this, &GameScreen::onCoupleRelease));
    // A press taken away (deactivation, a cover) ends the kiss like a release.
    addListener(*holder_, pg::events::pressCancel, pg::Handler(this, &GameScreen::onCoupleRelease));
}

void GameScreen::disableKissing() {
    removeListener(*holder_, pg::events::press, pg::Handler(this, &GameScreen::onCouplePress));
    removeListener(*holder_, pg::events::release, pg::Handler(this, &GameScreen::onCoupleRelease));
    removeListener(*holder_, pg::events::pointerLeave, pg::Handler(this, &GameScreen::onCoupleRelease));
    removeListener(*holder_, pg::events::pressCancel, pg::Handler(this, &GameScreen::onCoupleRelease));
}

void GameScreen::onCouplePress() {
    couple_->showFrame(GameConstants::COUPLE_STATE_KISS);
    kit::SoundManager::callBack().playSound("kiss_snd", false);
    _couple_state = GameConstants::COUPLE_STATE_KISS;
    // A kiss under an alert goes unpunished; one begun during a look is caught at once.
    if (_obstacleState == GameConstants::OBSTACLE_STATE_LOOK) caught();
}

void GameScreen::onCoupleRelease() {
    couple_->showFrame(GameConstants::COUPLE_STATE_IDLE);
    kit::SoundManager::callBack().removeSound("kiss_snd");
    _couple_state = GameConstants::COUPLE_STATE_IDLE;
}

// ---- onlookers

void GameScreen::startObstacleTurn() {
    using C = GameConstants;
    // With a delay of 5 to 9, a turn lasts at least 11 ticks (5 + 2 + 4) and at most 18 (9 + 2 +
    // 4, plus 3 for onlooker 3).
    _currentObstacleDelay = std::uint32_t(ArrayUtils::randomIntInRange(C::MIN_OBSTACLE_DELAY, C::MAX_OBSTACLE_DELAY));
    // Bounded: a play never needs more turns than the pattern has, but it must not read past it.
    _currentObstacle = _currentObstaclePattern[_currentObstacleIndex % _currentObstaclePattern.size()];
    ++_currentObstacleIndex;
    _curentObstacleAlertTime = C::OBSTACLE_ALERT_TIME;
    _curentObstacleLookTime = C::OBSTACLE_LOOK_TIME;
    _obstacleEventTime = _currentObstacle == 3 ? 3 : 0;
    std::uint32_t total = _currentObstacleDelay + _curentObstacleAlertTime + _curentObstacleLookTime + _obstacleEventTime;
    pg::log::debug("turn delay " + std::to_string(_currentObstacleDelay) + " obstacle " + std::to_string(_currentObstacle) +
                   " look " + std::to_string(_curentObstacleLookTime + _obstacleEventTime));
    // The timer is reused so that its tick listener is registered once. Its count must restart
    // because onObstacleTick compares it with offsets within the turn.
    if (_obstacleTimer) {
        _obstacleTimer->setRepeatCount(int(total));
        _obstacleTimer->reset();
    } else {
        _obstacleTimer = pg::makeTimer(kSecondMs, int(total));
        addListener(*_obstacleTimer, pg::events::tick, pg::Handler(this, &GameScreen::onObstacleTick));
    }
    _obstacleTimer->start();
}

// Compares the tick count with three thresholds. With a delay of 6, onlooker 1 turns alert at tick
// 6, looks from tick 8 and goes idle at tick 12, where the next turn begins.
void GameScreen::onObstacleTick() {
    using C = GameConstants;
    const std::uint32_t count = std::uint32_t(_obstacleTimer->count());
    pg::log::debug("obstacle tick " + std::to_string(count));
    const std::uint32_t lookAt = _currentObstacleDelay + _curentObstacleAlertTime;
    const std::uint32_t total = lookAt + _curentObstacleLookTime + _obstacleEventTime;
    if (count == _currentObstacleDelay) {
        obstacle(_currentObstacle).showFrame(C::OBSTACLE_STATE_ALERT);
        _obstacleState = C::OBSTACLE_STATE_ALERT;
    } else if (count == lookAt) {
        obstacle(_currentObstacle).showFrame(C::OBSTACLE_STATE_LOOK);
        _obstacleState = C::OBSTACLE_STATE_LOOK;
        // Covers a kiss already under way when the look begins; onCouplePress covers one started
        // during it.
        if (_couple_state == C::COUPLE_STATE_KISS) caught();
    } else if (count == total) {
        _obstacleTimer->stop();
        obstacle(_currentObstacle).showFrame(C::OBSTACLE_STATE_IDLE);
        _obstacleState = C::OBSTACLE_STATE_IDLE;
        startObstacleTurn();
    }
}

// Entered only during a look and with a life left. The catch state and the disabled input rule out
// a second call before onCaughtEnd, which ends the level at zero lives, so _numLives - 1 stays a
// valid index; the first catch marks lives_[2].
void GameScreen::caught() {
    using C = GameConstants;
    lives_[_numLives - 1]->showFrame(2);
    --_numLives;
    obstacle(_currentObstacle).showFrame(C::OBSTACLE_STATE_CATCH);
    _obstacleState = C::OBSTACLE_STATE_CATCH;
    // The kiss is ended by hand because disableKissing removes the release listeners below, and a
    // later release would go unheard.
    onCoupleRelease();
    _obstacleTimer->stop();
    scheduleCaughtEnd(std::int64_t(C::OBSTACLE_CAUGHT_TIME) * 1000000);
    disableKissing();
    if (_currentObstacle != 3) {
        std::string base = _currentObstacle == 1 ? "caught_m_" : "caught_f_";
        kit::SoundManager::callBack().playSound(base + std::to_string(ArrayUtils::randomIntInRange(0, 2)), false);
    }
    caughtOverlay_->setVisible(true);
    caughtOverlay_->playFrom(1);
}

// Serves a new catch and a resumed one. The due time lets holdClocks work out what remains;
// DelayedCall takes milliseconds, so 2,000,000 microseconds become 2000.
void GameScreen::scheduleCaughtEnd(std::int64_t delayUs) {
    caughtEndDue_ = pg::Runtime::get().now() + delayUs;
    std::weak_ptr<pg::Node> weak = selfPtr();
    caughtEnd_ = pg::DelayedCall(double(delayUs) / 1000.0, [this, weak] {
        if (weak.lock()) onCaughtEnd();
    });
}

void GameScreen::onCaughtEnd() {
    // The last life ends the level here rather than in caught, so the final catch is still shown
    // for its full pause.
    if (_numLives == 0) {
        lose(GameConstants::LOSE_CAUSE_BUSTED);
        return;
    }
    obstacle(_currentObstacle).showFrame(GameConstants::OBSTACLE_STATE_IDLE);
    _obstacleState = GameConstants::OBSTACLE_STATE_IDLE;
    startObstacleTurn();
    enableKissing();
    caughtOverlay_->stop();
    caughtOverlay_->setVisible(false);
}

// ---- level clock

void GameScreen::onGameTick() {
    --_levelTime;
    timeText_->setText(std::to_string(_levelTime));
    // An integer percentage serves as the frame number: 12 of 30 points gives frame 40. Frames
    // start at 1, hence the floor for a score of 0.
    kissbar_->showFrame(std::max(1, int(_currentScore * 100 / _targetScore)));
    // The kiss is sampled once per tick, so a press and release between two ticks scores nothing.
    if (_couple_state != GameConstants::COUPLE_STATE_KISS) return;
    ++_currentScore;
    if (_currentScore >= _targetScore)
        if (auto* root = container()) root->addScreen(std::make_shared<GameWinScreen>());
}

void GameScreen::onGameTimeUp() { lose(GameConstants::LOSE_CAUSE_TIME_UP); }

void GameScreen::lose(std::string_view cause) {
    // Stored before the switch, so the cause is in place when the next screen starts.
    GameVariables::loseCause = std::string(cause);
    if (auto* root = container()) root->addScreen(std::make_shared<GameOverScreen>());
}

}  // namespace smoochquest
