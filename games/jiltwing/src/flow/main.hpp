#pragma once
// The game clip: the whole game runs on its nine frames (title, tutorial, four levels, lost,
// won, complete). Each frame's script sets its screen up; buttons move the clip to another
// frame; it never plays from one frame into the next. The members of a level's play are in
// play/, the tutorial's in flow/tutorial.cpp. The art's clip scripts reach this clip through the
// document (clips/game_clip.hpp) and read and write the public members below.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/host_freeze.hpp"
#include "meters/health_bar.hpp"
#include "meters/pairs.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/text_box.hpp"
#include "pg/display/timer.hpp"
#include "pg/services/save_store.hpp"

namespace jiltwing {

class main : public pg::Clip {
public:
    main();

    // ---- flow
    static inline bool isTutorial = false;   // the tutorial frame is shown
    std::shared_ptr<pg::SaveStore> shared;   // the store "jiltwing"
    double level = 1;
    bool girl_flirt = false;                 // read by the heroine's hand
    std::string _LoseCause;
    std::shared_ptr<pg::Timer> myTimer;      // the clock of the current or last level

    // ---- the level being played
    double main_timer = 0;   // seconds left
    std::vector<Pairs> pair_arr;
    double lives = 1;        // one more than the strikes so far
    double catch_timer = 0;  // ms of the last strike by a girl (or of the level start)
    double _lookAway = 0;    // the shared look counter
    double geek_bar_init = 0;
    bool life_lost = false;
    bool locker_open = false;
    bool locker_check = false;
    bool false_alarm = true;  // no level is running (none yet, or the last one ended)
    double principal_time = 30;
    double bouncer_count = 0;
    double bouncer_halt = 0;

    // Shows the frame of level n ("level<n>").
    void showLevel(double n);

    // ---- buttons and host signals
    void onPlayClick();
    void onSkip();
    void playAgain();
    void gotoNext();
    void restart();
    void onMoreGames();
    void onRateUs();
    void onFeedback();

    // ---- tutorial
    void startTutorial();
    void onStartFlirt(pg::Event& e);
    void onStopFlirt(pg::Event& e);
    void onCont2(pg::Event& e);
    void showGeek();
    void onStartGeek();
    void onStopGeek();
    void onStartButton(pg::Event& e);   // the last pop-up's Start, on the press

    // ---- level play
    void startGame();
    void timerHandler();
    void onEnterFrame();
    void onboyMouseDOWN(pg::Event& e);
    void onboyDownEnter(pg::Event& e);
    void onboyMouseUP(pg::Event& e);
    void ongeek1MouseDown();
    void ongeekEnter();
    void ongeek1MouseUp();
    void onlockerClick();
    void decrementLife();
    void gameOver();
    void gameWin();
    void removeListen();

    // The watcher's dynamic flag `watch` (true while he looks).
    static bool watching(const pg::Node& watcher);
    static void setWatching(pg::Node& watcher, bool on);

private:
    // The art of one couple that the level drives.
    struct CoupleArt {
        std::shared_ptr<pg::Clip> boy, boyEffect, shadow, shadowEffect, girl;
        std::shared_ptr<HealthBar> bar;
    };
    // The art of the level frame that the level drives.
    struct LevelArt {
        std::vector<CoupleArt> couples;
        std::shared_ptr<pg::Clip> geek, watcher, principal, principalShadow, face, lifeMeter, hand, popup, blank, car;
        std::shared_ptr<HealthBar> geekBar, girlMeter;
        std::shared_ptr<pg::TextBox> timeText;
        std::shared_ptr<pg::Node> locker, companion3, companion4, hand4;
    };

    void onJoinedStage();
    void leaveLevel();

    // Frame scripts.
    void titleFrame();
    void tutorialFrame();
    void levelFrame(int n);
    void levelFailFrame();
    void levelWinFrame();
    void gameCompleteFrame();
    void endFrameCommon();

    // Level steps.
    void initMain();
    void initValues();
    void pushCouples();
    void addListeners();
    void lookCycle();
    void bouncerStep();
    void strikeGlowThenTest(const std::shared_ptr<pg::Node>& target);
    void winCouple(std::size_t i);
    std::size_t coupleOfBoy(const pg::Event& e) const;
    bool running() const { return !false_alarm; }
    int levelNumber() const;

    // Tutorial steps.
    void tutorialFlirtStep();
    void endTutorialFlirt();
    void calmGeekStep();

    LevelArt art_;
    std::uint64_t levelRun_ = 0;   // tells a late callback of an ended level from the current one
    bool listeningToHost_ = false;
    kit::HostFreeze freeze_;   // frame rate and level clock for the host's signals and the app
};

}  // namespace jiltwing
