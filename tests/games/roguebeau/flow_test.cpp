// The game's flow in process: title, tutorial and levels with their music, the end screens'
// requests and analytics in order, and where each choice leads.
#include <gtest/gtest.h>

#include "pg/base/log.hpp"
#include "roguebeau_fixture.hpp"
#include "screens/end_screens.hpp"

namespace {

using rbx_test::Fixture;
using rbx_test::Lines;
using rbx_test::operator+;
using Flow = Fixture;

// The three analytics lines of a level's start, in order; levelStart(2) ends with "RBX - Start
// Level 2".
Lines levelStart(int n) { return {"RBX - Start Screen", "Start Screen", "RBX - Start Level " + std::to_string(n)}; }
// What a win and a loss have in common: three requests to the host, then two analytics lines. The
// line naming the result is appended by each test.
const Lines kEndScreenUp = {"> CHECKINTERSTITIAL", "> RATEAPP", "> SHOWYOYO", "RBX - End Screen", "End Screen"};

// Each take() empties the log, so every check covers just the step before it.
TEST_F(Flow, TitleThenTutorialThenLevelOneEachWithItsMusic) {
    startInProcess();
    EXPECT_EQ(screens(), Lines{"IntroScreen"});
    EXPECT_EQ(soundsPlaying(), Lines{"Level3TutSound"});
    ASSERT_TRUE(tap("IntroScreen.playBtn"));
    EXPECT_EQ(take(), (Lines{"RBX - Start Game", "> SHOWTOPBANNER"}));
    EXPECT_EQ(screens(), Lines{"Tutorial"});
    EXPECT_EQ(soundsStarted(), (Lines{"Level3TutSound", "Level3TutSound"})) << "the title music starts over";
    // With 0 as the position, rfind matches only at the start of a line, so the text may still
    // occur further in.
    for (const auto& line : pg::log::recent()) EXPECT_EQ(line.rfind("instance = ", 0), std::string::npos) << line;
    // Stands in for playing the tutorial through: the flow moves on by this event alone.
    find("Tutorial")->emit("gameStart", true);
    EXPECT_EQ(screens(), (Lines{"Level1", "PauseButton"}));
    EXPECT_EQ(take(), levelStart(1));
    EXPECT_EQ(soundsPlaying(), Lines{"Level1Sound"});
    EXPECT_EQ(roguebeau::GameCore::currentLevelSent, 1);
    auto pause = find("PauseButton");
    // The button is in the tree during a level, but hidden.
    EXPECT_FALSE(pause->visible());
    EXPECT_EQ(pause->x(), 1000);
    EXPECT_EQ(pause->y(), 20);
    EXPECT_EQ(h.stage().scaleMode(), pg::ScaleMode::Letterbox);
    EXPECT_EQ(roguebeau::GameCore::sharedObjectData->name(), "1435");
}

TEST_F(Flow, TheWinScreenIsSilentAndTellsTheHostBeforeItsAnalytics) {
    toLevelOne();
    // Discards the lines of the start, leaving those of the win.
    take();
    winLevel();
    EXPECT_EQ(take(), kEndScreenUp + Lines{"RBX - Win Level 1"});
    EXPECT_TRUE(soundsPlaying().empty());
    EXPECT_EQ(screens(), (Lines{"Level1", "LevelWinScreen"})) << "the won level stays underneath";
    // The first link is tapped twice to show that it stays live and sends its request each time.
    for (auto link : {"MoreGamesBtn", "MoreGamesBtn", "rateUsBtn", "feedbackBtn"}) ASSERT_TRUE(tap(std::string("LevelWinScreen.") + link));
    EXPECT_EQ(take(), (Lines{"> SHOWMOREGAMES", "> SHOWMOREGAMES", "> RATEUS", "> FEEDBACK"}));
    ASSERT_TRUE(tap("LevelWinScreen.playAgain_btn"));
    EXPECT_EQ(take(), (Lines{"RBX - Play Again |Properties=1", "> HIDEYOYO"} + levelStart(1)));
    // The won level and the win screen are both gone, and a single fresh level stands in their
    // place.
    EXPECT_EQ(screens(), (Lines{"Level1", "PauseButton"}));
    EXPECT_EQ(soundsStarted().back(), "Level1Sound");
    EXPECT_EQ(hudTime(level()), "1:30");
}

TEST_F(Flow, TheLoseScreenKeepsTheMusicAndItsPlayAgainEventHasASpace) {
    toLevelOne();
    // A weak pointer, as a shared one would itself keep the level alive and spoil the check below.
    std::weak_ptr<pg::Node> lost = find("Level1");
    take();
    loseByHearts();
    EXPECT_EQ(take(), kEndScreenUp + Lines{"RBX - Lose Level 1 |Properties=Out of Life"});
    // Unlike after a win, the level is taken away at once and the pause button stays.
    EXPECT_EQ(screens(), (Lines{"PauseButton", "GameOverScreen"}));
    EXPECT_TRUE(lost.expired()) << "the level removed inside its own dispatch is gone once it returned";
    // The timer is static and outlives the level, so it has to be stopped explicitly or it would
    // run on under the end screen.
    EXPECT_FALSE(roguebeau::GenericLevel::timer1->running());
    // The picture of the cause: frame 1 for lost hearts, frame 2 for time run out.
    EXPECT_EQ(get("GameOverScreen.cause_mc")->frame(), 1);
    EXPECT_EQ(soundsPlaying(), Lines{"Level1Sound"});
    // Counted before the replay, so that exactly one more start proves the music was started anew
    // and not merely left playing.
    const std::size_t starts = soundsStarted().size();
    ASSERT_TRUE(tap("GameOverScreen.feedbackBtn"));
    ASSERT_TRUE(tap("GameOverScreen.playAgain_btn"));
    EXPECT_EQ(take(), (Lines{"> FEEDBACK", "RBX - Play Again |Properties=1", "> HIDEYOYO"} + levelStart(1)));
    EXPECT_EQ(screens(), (Lines{"Level1", "PauseButton"}));
    EXPECT_EQ(soundsStarted().size(), starts + 1) << "the music starts from the beginning";
}

TEST_F(Flow, ALossByTimeComesTwoSecondsAfterZeroEvenWhenTheMeterFillsMeanwhile) {
    toLevelOne();
    // Level one's whole countdown of 1:30, which brings the clock to zero but not yet the loss.
    h.ms(90000);
    take();
    auto& l = level();
    // Fills the meter inside the two seconds between zero and the loss. At 91 s nothing has come
    // of it, and at 92 s the loss arrives as if it had not happened.
    l.meter()->addHealth(299);
    h.ms(1000);
    EXPECT_EQ(screens().back(), "PauseButton") << "the late win is not heard";
    h.ms(1000);
    EXPECT_EQ(screens().back(), "GameOverScreen");
    EXPECT_EQ(take(), kEndScreenUp + Lines{"RBX - Lose Level 1 |Properties=Out of time"});
    EXPECT_EQ(get("GameOverScreen.cause_mc")->frame(), 2);
    EXPECT_EQ(soundsPlaying(), Lines{"Level1Sound"});
}

// The steps form a chain: each wins the level the one before led to, so their order matters. After
// level three the button shows its second frame and leads to level one.
TEST_F(Flow, NextLeadsFromLevelToLevelAndAfterLevelThreeBackToLevelOne) {
    toLevelOne();
    const struct {
        int won;
        int nextLook;
        const char* next;
        const char* countdown;
        const char* music;
    } steps[] = {{1, 1, "Level2", "2:00", "Level2Sound"}, {2, 1, "Level3", "2:30", "Level3TutSound"},
                 {3, 2, "Level1", "1:30", "Level1Sound"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.won);
        winLevel();
        EXPECT_EQ(get("LevelWinScreen.next_btn")->frame(), s.nextLook);
        take();
        ASSERT_TRUE(tap("LevelWinScreen.next_btn"));
        // The digit in the sixth place of the name: "Level2"[5] is '2', which gives 2. This holds
        // for levels of one digit.
        const int n = s.next[5] - '0';
        EXPECT_EQ(take(), Lines{"> HIDEYOYO"} + levelStart(n));
        EXPECT_EQ(screens(), (Lines{s.next, "PauseButton"}));
        EXPECT_EQ(hudTime(level()), s.countdown);
        EXPECT_EQ(soundsPlaying(), Lines{s.music});
        // One second is one tick. The countdown object is shared by all levels, so a timer left
        // over from the previous level, or a count carried across, would show as a number other
        // than 1.
        h.ms(1000);
        EXPECT_EQ(roguebeau::GenericLevel::levelTimeObj->count(), 1) << "only the new level's countdown ticks";
    }
}

}  // namespace
