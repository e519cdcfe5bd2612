#pragma once
// The rules of one level: a hold on the boy fills the flirt meter while the boyfriend is busy; a
// hold while he looks is a catch, which breaks a heart and starts his shock (the countdown
// stands still and the flirt signal drains the meter until the shock ends); the third catch
// takes the girl out and the level is lost four play ticks later; a full meter wins; the
// countdown running out loses two seconds after it shows 0:00.
//
// Each level class supplies the art (its children `pair_mc`, `beefy_mc`, `panel_mc` with the
// meter at `flirtl_meter_mc.girl_flirt_bar`, `lose_pop_mc` and `timerlose_pop_mc`) and its
// number. A level starts its play when it is placed on the stage and sends the bubbling events
// "pausebutton" (it is being lost), "LevelWon" and "LevelLoose" to the flow. Once removed from
// the stage it does nothing more, and it stays valid while it sends its own events even when the
// flow drops it meanwhile.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "gamecore/level_timer.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/timer.hpp"

namespace roguebeau {

class BeefyChar;
class FlirtBar;
class GirlChar;

class GenericLevel : public pg::Clip {
public:
    // The level in play's timers, which the flow holds while the game is paused: the play
    // timer (the level's frame work runs only while it runs) and the countdown.
    static inline std::shared_ptr<gamecore::LevelTimer> timer1;
    static inline std::shared_ptr<gamecore::LevelTimer> levelTimeObj;

    static constexpr std::array<int, 3> levelTime = {90, 120, 150};
    static constexpr int kFlirtGain = 2, kShockDrain = 10;
    static constexpr int kHearts = 3;
    static constexpr int kLoseTicks = 3;   // play ticks that send "pausebutton" before the loss
    static constexpr double kTickMs = 1000, kReleaseMs = 200, kTimeUpMs = 2000;
    static constexpr double kHudX = 512, kHudY = 730;

    const int level;
    std::shared_ptr<GirlChar> girl;         // released when the level stops
    std::shared_ptr<BeefyChar> boyfriend;   // released when the level stops
    int currentLevelTime = 0;               // seconds left
    std::string lostBy;                     // "time" once the countdown reached 0
    int forlevelose = 1;                    // the heart the next catch breaks
    bool isShocked = false;                 // from the third catch: the lose count runs
    int losecount = 0;
    bool stopkissing = false;               // from the third catch
    std::shared_ptr<pg::Timer> newTimer;    // the release timer of the latest catch frame
    std::shared_ptr<pg::Clip> hUD;

    // 1 when the level was lost because the time ran out, 0 when the hearts ran out.
    int getIncompleteCause() const { return lostBy == "time" ? 1 : 0; }
    // Null until the level has started (or when its art has no meter).
    FlirtBar* meter() const { return meter_.get(); }

protected:
    GenericLevel(std::string_view symbol, int number);
    // After "LevelWon" has gone out.
    virtual void onLevelWon() {}

private:
    void startGame();
    bool findArt();
    void initMain();
    void initValues();
    void resetItems();
    void addhud();
    void startTimer(int seconds);
    void decrementTime();
    void timerHandler();
    void enterFrame();
    void catchFrame();
    void shockEnd();
    void ongirlFlirt();
    void ongirlFlirtstop();
    void kissingStop();
    void endlevel();
    void youLose();
    void onTimeUp();
    void removeListen();
    void doLevelWin();
    void doLevelLose();
    void onLeftStage();
    void setHeart(int heart, int frame);
    void setShown(std::string_view child, bool shown);

    bool started_ = false;
    std::shared_ptr<pg::Clip> pair_, beefy_;
    std::shared_ptr<FlirtBar> meter_;
    std::shared_ptr<gamecore::LevelTimer> playTimer_, countdown_;
    std::shared_ptr<pg::Timer> timeUp_;
};

}  // namespace roguebeau
