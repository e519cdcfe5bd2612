// A scripted player through the real host, headless: menu slot 5, the tutorial, wins of levels 1
// to 3 and back to level 1; on a later visit Skip, a loss by hearts, then a loss by time with the
// host's Home dialog and an app switch under it on the way.
#include <gtest/gtest.h>

#include "game_scenario.hpp"
#include "player.hpp"
#include "pg/runtime/module.hpp"

namespace {

using pgtest::Lines;
using pgtest::join;
using Style = rbx_test::Player::Style;

Lines levelStart(int n) { return {"RBX - Start Screen", "Start Screen", "RBX - Start Level " + std::to_string(n)}; }
Lines won(int n) { return {"RBX - End Screen", "End Screen", "RBX - Win Level " + std::to_string(n)}; }
Lines lost(const char* why) { return {"RBX - End Screen", "End Screen", std::string("RBX - Lose Level 1 |Properties=") + why}; }
// The requests made to the host as each end screen goes up, in this order. HIDEYOYO is kept out
// because it depends on how the player leaves the screen.
const Lines kEndScreenUp = {"CHECKINTERSTITIAL", "RATEAPP", "SHOWYOYO"};

// The sound started last (music loops start again too, so only the latest start tells).
std::string music() {
    const auto started = pgtest::soundsStarted();
    return started.empty() ? "" : started.back();
}

struct Roguebeau : ::testing::Test {
    // The scenario is declared before the player because the player's initialiser uses it. The
    // player asks for the module's root at each call instead of keeping it, so it goes on working
    // when the module is closed and opened again.
    pgscenario::HostScenario s;
    rbx_test::Player p{pgscenario::startOnMenu(s), [this] { return s.moduleRoot(); }};

    void open() {
        ASSERT_TRUE(s.openSlot(5));
        ASSERT_TRUE(s.moduleRoot()) << "the module Roguebeau did not load";
        // Gives the loaded module the frames it needs to put up its title screen.
        s.frames(3);
        ASSERT_EQ(p.screen(), "IntroScreen");
        ASSERT_TRUE(p.tap("IntroScreen.playBtn"));
        ASSERT_EQ(p.screen(), "Tutorial");
    }
    void leave() {
        ASSERT_TRUE(s.tapHome());
        ASSERT_TRUE(s.answer("Yes"));
        ASSERT_EQ(s.frameLabel(), "LevelSelect");
    }
};

TEST_F(Roguebeau, AScriptedPlayerGoesThroughTheTutorialAndWinsEveryLevel) {
    // Set before the slot is opened, so that the opening event is part of the compared log.
    const pgscenario::LogMark mark(s);
    open();
    EXPECT_FALSE(p.find("Tutorial.skip_mc")->visible());
    p.playTutorial();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(p.timeShown(), n == 1 ? "1:30" : n == 2 ? "2:00" : "2:30");
        EXPECT_EQ(music(), n == 1 ? "Level1Sound" : n == 2 ? "Level2Sound" : "Level3TutSound");
        p.playLevel(Style::Careful);
        ASSERT_EQ(p.screen(), "LevelWinScreen");
        EXPECT_EQ(s.buttonsUnderSticker(), Lines{});
        // After level 3 the button shows its second frame, and pressing it leads back to level 1,
        // as checked after the loop.
        EXPECT_EQ(p.clip("LevelWinScreen.next_btn")->frame(), n == 3 ? 2 : 1);
        ASSERT_TRUE(p.tap("LevelWinScreen.next_btn"));
    }
    EXPECT_EQ(p.screen(), "Level1");
    EXPECT_EQ(p.timeShown(), "1:30");
    EXPECT_EQ(music(), "Level1Sound");
    leave();

    EXPECT_EQ(mark.analytics(),
              join({{"Open Roguebeau", "RBX - Start Game", "RBX - Start Tutorial", "RBX - Finish Tutorial"}, levelStart(1),
                    won(1), levelStart(2), won(2), levelStart(3), won(3), levelStart(1)}));
    // The banner is asked for once per visit. Each of the three wins adds an end screen and a
    // HIDEYOYO when Next is pressed, and closing from level 1 adds the last two events.
    EXPECT_EQ(mark.stageEvents(),
              join({{"SHOWTOPBANNER"}, kEndScreenUp, {"HIDEYOYO"}, kEndScreenUp, {"HIDEYOYO"}, kEndScreenUp,
                    {"HIDEYOYO", "gamePaused", "gameClosed"}}));
}

TEST_F(Roguebeau, ALaterVisitSkipsTheTutorialThenLosesByHeartsAndByTime) {
    // The first visit has one purpose, to finish the tutorial so that its end is stored when the
    // module closes. The mark comes after it and leaves its events out.
    open();
    p.playTutorial();
    leave();

    const pgscenario::LogMark mark(s);
    open();
    ASSERT_TRUE(p.find("Tutorial.skip_mc")->visible()) << "the first visit's end is remembered";
    // The press alone ends the tutorial and takes the button away, so the pointer is lifted at a
    // neutral point and not on the button.
    ASSERT_TRUE(s.harness().press(*p.find("Tutorial.skip_mc")));
    s.harness().stage().pointerUp(0, 0);
    ASSERT_EQ(p.screen(), "Level1");

    p.playLevel(Style::Reckless);
    ASSERT_EQ(p.screen(), "GameOverScreen");
    EXPECT_EQ(s.buttonsUnderSticker(), Lines{});
    // Frame 1 shows the loss by hearts, frame 2 the loss by time further down.
    EXPECT_EQ(p.clip("GameOverScreen.cause_mc")->frame(), 1);
    ASSERT_TRUE(p.tap("GameOverScreen.playAgain_btn"));
    ASSERT_EQ(p.screen(), "Level1");

    // Idle: Home with an app switch under the dialog, No, then the clock runs out.
    s.ms(10000);
    // 90 seconds less 10 leave 80, shown as "1:20".
    EXPECT_EQ(p.timeShown(), "1:20");
    ASSERT_TRUE(s.tapHome());
    EXPECT_EQ(pg::Runtime::get().frameRate(), 0);
    // Coming back to the app restores the frame rate of 24 even though the dialog is still open.
    // The freeze has to return within the next 50 ms, or the countdown would run on under the
    // dialog.
    s.deactivate();
    s.activate();
    EXPECT_EQ(pg::Runtime::get().frameRate(), 24);
    s.ms(50);
    EXPECT_EQ(pg::Runtime::get().frameRate(), 0) << "frozen again under the dialog";
    s.ms(5000);
    EXPECT_EQ(p.timeShown(), "1:20");
    ASSERT_TRUE(s.answer("No"));
    EXPECT_EQ(pg::Runtime::get().frameRate(), 24);
    // About 80 seconds of countdown and the 2 seconds after it remain, well inside the 200 seconds
    // of frames that playLevel allows.
    p.playLevel(Style::Idle);
    ASSERT_EQ(p.screen(), "GameOverScreen");
    EXPECT_EQ(p.clip("GameOverScreen.cause_mc")->frame(), 2);
    leave();

    EXPECT_EQ(mark.analytics(),
              join({{"Open Roguebeau", "RBX - Start Game", "RBX - Skip Tutorial"}, levelStart(1), lost("Out of Life"),
                    {"RBX - Play Again |Properties=1"}, levelStart(1), lost("Out of time")}));
    // The dialog answered with No adds a pause and a resume. The second end screen has no HIDEYOYO
    // after it, because the player goes Home from there without pressing one of its buttons.
    EXPECT_EQ(mark.stageEvents(),
              join({{"SHOWTOPBANNER"}, kEndScreenUp, {"HIDEYOYO", "gamePaused", "gameResumed"}, kEndScreenUp,
                    {"gamePaused", "gameClosed"}}));
}

}  // namespace
