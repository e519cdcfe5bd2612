/*
 * Walks the game from its title to its end screens and checks which screen is up, which sounds
 * started and what was said to the host. The earlier tests run in process through
 * startInProcess(), so they can set the level or the lose cause and add a screen to main()
 * directly; the last two load the real module and have to play their way there. take() hands over
 * the log and empties it, so an expectation covers just what was said since the previous take().
 */
#include "flow/game_over_screen.hpp"
#include "flow/game_win_screen.hpp"
#include "play/game_screen.hpp"
#include "smoochquest_fixture.hpp"
#include "pg/services/sound.hpp"

using smoochquest::GameVariables;
using pgtest::Lines;
using pgtest::operator+;

namespace {
struct Flow : smq_test::GameFixture {};
// Lines with "> " are stage requests, the others analytics events. Both go into one log, so these
// lists also fix the order between the two kinds.
const Lines kLevelStart = {"> SHOWTOPBANNER", "SMQ - Start Screen", "Start Screen"};
const Lines kEndOpens = {"> CHECKINTERSTITIAL", "> RATEAPP", "> SHOWYOYO", "SMQ - End Screen"};
}  // namespace

TEST_F(Flow, TheTitleLeadsToTheStartOfLevelOneAndTheMusicStartsAgain) {
    startInProcess();
    EXPECT_EQ(screen(), "StartScreen");
    EXPECT_EQ(take(), Lines{});
    ASSERT_TRUE(tap("play_btn"));
    EXPECT_EQ(screen(), "LevelStartScreen");
    EXPECT_EQ(clip("")->frame(), 1);
    EXPECT_EQ(take(), Lines{"SMQ - Start Game"} + kLevelStart);
    const auto& history = pg::Mixer::instance().history();
    // Guards the index below: on an empty history, size() - 2 would wrap round to a huge unsigned
    // number.
    ASSERT_GE(history.size(), 3u);
    EXPECT_EQ(history[history.size() - 2].what, "stop");
    EXPECT_EQ(history.back().name, "instruction_snd");
    EXPECT_EQ(history.back().positionMs, 0) << "the new screen starts its music from the beginning";
    ASSERT_TRUE(tap("start_btn"));
    EXPECT_EQ(screen(), "GameScreen");
    EXPECT_EQ(take(), Lines{"SMQ - Start Level 1"});
    EXPECT_EQ(soundsStarted().back(), "level1_snd");
}

TEST_F(Flow, EachLevelPlaysItsOwnSceneMusicAndInstructionsPage) {
    for (std::uint32_t level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        startInProcess();
        // Has to follow startInProcess(), which puts the level back to 1. The take() after it
        // drops whatever the start-up logged.
        GameVariables::currentLevel = level;
        take();
        main().addScreen(std::make_shared<smoochquest::GameScreen>());
        EXPECT_EQ(take(), Lines{"SMQ - Start Level " + std::to_string(level)});
        EXPECT_EQ(soundsStarted().back(), "level" + std::to_string(level) + "_snd");
        EXPECT_TRUE(ui("holder_mc.LevelUI_" + std::to_string(level)));
        EXPECT_EQ(clip("inst_popup")->frame(), 1);
        ASSERT_TRUE(tap("inst_popup.continue_btn"));
        // The first tap turns the opening page to the level's own, so level 2 gives frame 3; the
        // second tap, further down, closes the popup.
        EXPECT_EQ(clip("inst_popup")->frame(), int(1 + level));
        EXPECT_TRUE(press());
        EXPECT_EQ(coupleState(), "idle") << "no kissing before play starts";
        release();
        // Three seconds pass with the popup open and the clock stays at 120. It counts from the
        // second tap, so one second after that it shows 119.
        h.ms(3000);
        EXPECT_EQ(secondsLeft(), 120);
        ASSERT_TRUE(tap("inst_popup.continue_btn"));
        EXPECT_FALSE(ui("inst_popup")->visible());
        h.ms(1000);
        EXPECT_EQ(secondsLeft(), 119);
    }
}

TEST_F(Flow, EndScreensAnnounceThemselvesOnceAndTheirLinksAskTheHostEachTime) {
    // An empty loseCause also selects the win screen, and a nextFrame of 0 skips the check of the
    // next button, as the two lost cases do.
    struct Case {
        std::uint32_t level;
        std::string loseCause;   // "" for the win screen
        Lines opened;
        std::string message;     // the feedback frame's label, or its number
        int nextFrame;
    };
    const Case cases[] = {
        {1, "", kEndOpens + Lines{"SMQ - Win Level 1"}, "1", 1},
        {3, "", kEndOpens + Lines{"SMQ - Win Level 3"}, "3", 2},
        {2, "Out of Life", kEndOpens + Lines{"SMQ - Lose Level 2 |Properties=Out of Life"}, "Out of Life", 0},
        {1, "Out of time", kEndOpens + Lines{"SMQ - Lose Level 1 |Properties=Out of time"}, "Out of time", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SCOPED_TRACE(c.loseCause);
        startInProcess();
        take();
        GameVariables::currentLevel = c.level;
        GameVariables::loseCause = c.loseCause;
        if (c.loseCause.empty())
            main().addScreen(std::make_shared<smoochquest::GameWinScreen>());
        else
            main().addScreen(std::make_shared<smoochquest::GameOverScreen>());
        EXPECT_EQ(take(), c.opened);
        EXPECT_EQ(soundsStarted().back(), c.loseCause.empty() ? "win_snd" : "lose_snd");
        auto feedback = clip("feedback_mc");
        // A win is told by its frame number and a loss by its frame label; both become text so
        // that one column can hold them.
        EXPECT_EQ(c.loseCause.empty() ? std::to_string(feedback->frame()) : feedback->frameLabel(), c.message);
        if (c.nextFrame) {
            EXPECT_EQ(clip("next_btn")->frame(), c.nextFrame);
        }
        const std::string endScreen = screen();
        // Two rounds, because a link that asked the host just once would pass a single one.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(tap("MoreGamesBtn"));
            ASSERT_TRUE(tap("rateUsBtn"));
            ASSERT_TRUE(tap("fb_btn"));
        }
        EXPECT_EQ(take(), (Lines{"> SHOWMOREGAMES", "> RATEUS", "> FEEDBACK", "> SHOWMOREGAMES", "> RATEUS", "> FEEDBACK"}));
        EXPECT_EQ(screen(), endScreen);
    }
}

TEST_F(Flow, PlayAgainRepeatsTheLevelAndNextAdvancesItWrappingAfterTheThird) {
    struct Case {
        std::uint32_t level;
        bool won;
        const char* button;
        std::uint32_t levelAfter;
        Lines onTheWay;
    };
    const Case cases[] = {
        {2, true, "playAgain_btn", 2, {"SMQ - Replay |Properties=Level 2", "> HIDEYOYO"}},
        {3, false, "playAgain_btn", 3, {"SMQ - Replay |Properties=Level 3", "> HIDEYOYO"}},
        {1, true, "next_btn", 2, {"> HIDEYOYO"}},
        {3, true, "next_btn", 1, {"> HIDEYOYO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.button);
        startInProcess();
        GameVariables::currentLevel = c.level;
        // Filled in for the won cases too: here the screen that is added decides between win and
        // loss, not this text.
        GameVariables::loseCause = "Out of time";
        if (c.won)
            main().addScreen(std::make_shared<smoochquest::GameWinScreen>());
        else
            main().addScreen(std::make_shared<smoochquest::GameOverScreen>());
        // Drops what the end screen said on opening, so the next take() begins with the tap.
        take();
        ASSERT_TRUE(tap(c.button));
        EXPECT_EQ(take(), c.onTheWay + kLevelStart);
        EXPECT_EQ(screen(), "LevelStartScreen");
        EXPECT_EQ(GameVariables::currentLevel, c.levelAfter);
        EXPECT_EQ(clip("")->frame(), int(c.levelAfter));
    }
}

TEST_F(Flow, AWholeVisitThroughTheModuleSaysExactlyThisToTheHost) {
    loadModule(7);
    openPlayScreen();
    startPlay();
    playLevel(Style::Careful);
    ASSERT_EQ(screen(), "GameWinScreen");
    ASSERT_TRUE(tap("next_btn"));
    ASSERT_TRUE(tap("start_btn"));
    startPlay();
    playLevel(Style::Idle);
    ASSERT_EQ(screen(), "GameOverScreen");
    ASSERT_TRUE(tap("playAgain_btn"));
    // No take() is made on the way, so this list spans the visit from the load on. Level 1 is won,
    // level 2 runs out of time and is replayed, which is why the level start lines appear three
    // times.
    const Lines expected = Lines{"SMQ - Start Game"} + kLevelStart + Lines{"SMQ - Start Level 1"} + kEndOpens +
                           Lines{"SMQ - Win Level 1", "> HIDEYOYO"} + kLevelStart + Lines{"SMQ - Start Level 2"} +
                           kEndOpens + Lines{"SMQ - Lose Level 2 |Properties=Out of time"} +
                           Lines{"SMQ - Replay |Properties=Level 2", "> HIDEYOYO"} + kLevelStart;
    EXPECT_EQ(take(), expected);
    // The module has statics of its own, so the level is read from the frame on the stage and not
    // from the test's GameVariables.
    EXPECT_EQ(clip("")->frame(), 2);
}

TEST_F(Flow, EveryLoadStartsOnTheTitleAtLevelOne) {
    loadModule(3);
    openPlayScreen();
    startPlay();
    playLevel(Style::Careful);
    ASSERT_TRUE(tap("next_btn"));
    // Level 2 must be reached before unloading; otherwise a level kept from the first load would
    // look the same as a fresh level 1.
    ASSERT_EQ(clip("")->frame(), 2);
    // The static cast holds because loadModule() has put a ModuleSlot into slot.
    std::static_pointer_cast<pg::ModuleSlot>(slot)->unloadAndStop();
    EXPECT_EQ(pg::SoundChannel::playingCount(), 0);
    loadModule(3);
    EXPECT_EQ(screen(), "StartScreen");
    ASSERT_TRUE(tap("play_btn"));
    EXPECT_EQ(clip("")->frame(), 1);
}
