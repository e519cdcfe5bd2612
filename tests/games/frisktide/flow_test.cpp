// The game's flow: screens, music, analytics and host events, the pause menu, the end screens,
// and the freeze for the host and the app.
#include "frisktide_fixture.hpp"
#include "screens/end_screens.hpp"
#include "screens/pause_menu.hpp"
#include "kit/sound_manager.hpp"

using fkt_test::Lines;
using fkt_test::operator+;

namespace {
// Drives the whole game through its screens with taps, emitted events and simulated time, and
// compares the screens on the stage, the sounds started and the lines logged. Analytics and host
// events share one log, with host events marked "> ", so their order relative to each other is
// checked too; take() hands over the lines since the last call, and a test calls it early to drop
// those it does not care about. The countdown is the state most at stake: the first hint press
// starts it, and the level's own pause, the host's pause and the end of a level stop it. Only the
// pause that stopped it may start it again.
struct Flow : fkt_test::Fixture {};
const Lines kLevelStart1 = {"FKT - Start Screen", "Start Screen", "FKT - Start Level 1"};
const Lines kLevelStart2 = {"FKT - Start Screen", "Start Screen", "FKT - Start Level 2"};
const Lines kEndOpens = {"> SHOWYOYO", "> CHECKINTERSTITIAL", "> RATEAPP"};
}  // namespace

TEST_F(Flow, TitleTutorialAndLevelOneWithTheirMusicAndRequests) {
    startInProcess();
    EXPECT_EQ(h.stage().scaleMode(), pg::ScaleMode::Letterbox);
    EXPECT_EQ(screens(), Lines{"IntroScreen"});
    EXPECT_EQ(soundsStarted().back(), "TitleSound");
    ASSERT_TRUE(tap("IntroScreen.playBtn"));
    EXPECT_EQ(screens(), Lines{"Tutorial"});
    EXPECT_EQ(soundsStarted().back(), "IntroSound");
    EXPECT_EQ(take(), (Lines{"FKT - Start Game", "> SHOWTOPBANNER"}));
    EXPECT_FALSE(frisktide::MainLevel::timer1) << "the tutorial has no countdown";
    // Emits the tutorial's closing event directly, so the test reaches level 1 without playing the
    // tutorial.
    find("Tutorial")->emit("gameStart", true);
    EXPECT_EQ(screens(), (Lines{"Level1", "PauseButton"}));
    EXPECT_EQ(soundsStarted().back(), "Level1Sound");
    EXPECT_EQ(frisktide::GameCore::currentlevel, 1);
    EXPECT_EQ(take(), kLevelStart1);
    EXPECT_EQ(timerText(level()), "120");
    EXPECT_FALSE(countdownRuns()) << "the countdown waits for the first hint press";
}

TEST_F(Flow, WinAndLoseLeadOnAsTheirButtonsSay) {
    toLevelOne();
    take();
    winLevel();
    EXPECT_EQ(screens(), (Lines{"Level1", "LevelWinScreen"})) << "the won level stays under the screen; the pause button goes";
    EXPECT_EQ(take(), (Lines{"FKT - End Screen", "End Screen", "FKT - Win Level 1"} + kEndOpens));
    EXPECT_TRUE(kit::SoundManager::callBack().inGameSound().empty()) << "the end screens are silent";
    // The won level may still speak of its pause button, which is gone: nothing happens.
    level().emit("Hide Pause Btn", true);
    level().emit("pausebutton", true);
    EXPECT_EQ(screens(), (Lines{"Level1", "LevelWinScreen"}));
    EXPECT_EQ(take(), Lines{});
    // The count before the tap shows that level 2 starts exactly one sound; looking at the last
    // name alone would miss an extra one.
    const auto sounds = soundsStarted().size();
    ASSERT_TRUE(tap("LevelWinScreen.next_btn"));
    EXPECT_EQ(screens(), (Lines{"Level2", "PauseButton"}));
    EXPECT_EQ(take(), (Lines{"> HIDEYOYO"} + kLevelStart2));
    EXPECT_EQ(soundsStarted().size(), sounds + 1);
    EXPECT_EQ(soundsStarted().back(), "Level2Sound");

    pressHint();
    winLevel();
    // The button has another frame after the last level; after level 1 it stands on frame 1.
    EXPECT_EQ(clip("LevelWinScreen.next_btn")->frame(), 2);
    take();
    ASSERT_TRUE(tap("LevelWinScreen.playagain_btn"));
    // A replay from the win screen logs the level number as a property, while one from the
    // game-over screen logs the bare line.
    EXPECT_EQ(take(), (Lines{"FKT - Replay |Properties=2", "> HIDEYOYO"} + kLevelStart2));
    pressHint();
    winLevel();
    ASSERT_TRUE(tap("LevelWinScreen.next_btn"));
    EXPECT_EQ(levelName(), "Level1") << "Next after level 2 leads back to level 1";

    take();
    auto& l = dynamic_cast<frisktide::PlayLevel&>(level());
    // Puts the level in the state after its last catch. From here a win event must be ignored and
    // only the loss event may change the screen.
    l._loseCause = 2;
    l.emit("pausebutton", true);
    EXPECT_FALSE(find("PauseButton")->visible());
    l.emit("LevelWon", true);
    EXPECT_EQ(top(), "PauseButton") << "after the third catch only the loss is heard";
    l.emit("LevelLoose", true);
    // Unlike a won level, which stays beneath its end screen, a lost one is taken off the stage,
    // and the hidden pause button remains.
    EXPECT_EQ(screens(), (Lines{"PauseButton", "GameOverScreen"})) << "the lost level goes at once";
    EXPECT_EQ(take(), (Lines{"FKT - End Screen", "End Screen", "FKT - Lose Level 1 |Properties=Out of Life"} + kEndOpens));
    EXPECT_EQ(clip("GameOverScreen.cause_mc")->frameLabel(), "Out of Life");
    ASSERT_TRUE(tap("GameOverScreen.playagain_btn"));
    EXPECT_EQ(take(), (Lines{"FKT - Replay", "> HIDEYOYO"} + kLevelStart1));
    EXPECT_EQ(screens(), (Lines{"Level1", "PauseButton"}));
}

TEST_F(Flow, EndScreensTellTheHostOnceAndTheirLinksAskEachTime) {
    setUpInProcess();
    struct Case {
        std::shared_ptr<gamecore::EndScreen> screen;
        Lines opened;
    };
    // The arguments are the level and the cause. Cause 1 reads "Out of time"; 7 reads "Out of
    // Life", just as 2 does in the test before, so the text does not depend on one exact number.
    const Case cases[] = {
        {std::make_shared<frisktide::GameOverScreen>(2, 1),
         Lines{"FKT - End Screen", "End Screen", "FKT - Lose Level 2 |Properties=Out of time"} + kEndOpens},
        {std::make_shared<frisktide::GameOverScreen>(1, 7),
         Lines{"FKT - End Screen", "End Screen", "FKT - Lose Level 1 |Properties=Out of Life"} + kEndOpens},
        {std::make_shared<frisktide::LevelWinScreen>(1), Lines{"FKT - End Screen", "End Screen", "FKT - Win Level 1"} + kEndOpens},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen->name());
        h.stage().addChild(c.screen);
        EXPECT_EQ(take(), c.opened);
        c.screen->removeFromParent();
        // The array still owns the screen, so the same object can go back on the stage. Its
        // opening lines must not be logged a second time, or one ending would count twice.
        h.stage().addChild(c.screen);
        EXPECT_EQ(take(), Lines{}) << "once per screen";
        // Two rounds show that the three links, unlike the opening lines, send their request on
        // each tap and leave the screen up.
        for (int round = 0; round < 2; ++round)
            for (auto b : {"MoreGamesBtn", "rateUsBtn", "feedback_btn"}) ASSERT_TRUE(h.tap(*c.screen->child(b)));
        EXPECT_EQ(take(), (Lines{"> SHOWMOREGAMES", "> RATEUS", "> FEEDBACK", "> SHOWMOREGAMES", "> RATEUS", "> FEEDBACK"}));
        EXPECT_TRUE(c.screen->onStage());
        c.screen->removeFromParent();
    }
    auto lost = std::dynamic_pointer_cast<frisktide::GameOverScreen>(cases[0].screen);
    EXPECT_EQ(lost->get<pg::Clip>("cause_mc")->frameLabel(), "Out of time");
    EXPECT_EQ(cases[2].screen->get<pg::Clip>("next_btn")->frame(), 1);
}

TEST_F(Flow, PauseMenuResumeHelpAndReplay) {
    toLevelOne();
    // Three whole seconds are counted before the pause, and the later check for 3 shows that help,
    // the replay question and their way back cost no time.
    h.ms(3000);
    take();
    ASSERT_TRUE(tap("PauseButton"));
    EXPECT_FALSE(countdownRuns());
    EXPECT_EQ(top(), "PauseMenu");
    EXPECT_FALSE(find("PauseButton")->visible());
    // More frames than the opening needs, so the check also shows that the menu stops on its open
    // frame.
    h.frames(20);
    EXPECT_EQ(clip("PauseMenu")->frame(), frisktide::PauseMenu::kOpen);

    // Help, then back: a new menu with its opening; the level stays paused.
    ASSERT_TRUE(tap("PauseMenu.pause_menu.help_btn"));
    EXPECT_EQ(screens(), (Lines{"Level1", "InstructionScreen", "PauseButton"}));
    ASSERT_TRUE(tap("InstructionScreen.backBtn"));
    EXPECT_EQ(screens(), (Lines{"Level1", "PauseButton", "PauseMenu"}));
    EXPECT_EQ(clip("PauseMenu")->frame(), 1);
    h.frames(13);

    // Replay, then No: a new menu again.
    ASSERT_TRUE(tap("PauseMenu.pause_menu.replay_btn"));
    EXPECT_EQ(screens(), (Lines{"Level1", "rUSureReset", "PauseButton"}));
    ASSERT_TRUE(tap("rUSureReset.no"));
    EXPECT_EQ(top(), "PauseMenu");
    h.frames(13);
    EXPECT_FALSE(countdownRuns());
    EXPECT_EQ(countdownCount(), 3);

    // Resume: the button comes back only when the closing animation is done; clicks meanwhile
    // do nothing.
    ASSERT_TRUE(tap("PauseMenu.pause_menu.resume_btn"));
    // Two frames into the closing animation the menu is still on the stage, and a tap on Help must
    // no longer open the help screen.
    h.frames(2);
    ASSERT_TRUE(tap("PauseMenu.pause_menu.help_btn"));
    EXPECT_EQ(top(), "PauseMenu");
    EXPECT_FALSE(find("PauseButton")->visible());
    // With the two frames already played, this is enough to finish the closing animation.
    h.frames(frisktide::PauseMenu::kDone - frisktide::PauseMenu::kOpen);
    EXPECT_EQ(screens(), (Lines{"Level1", "PauseButton"}));
    EXPECT_TRUE(find("PauseButton")->visible());
    EXPECT_TRUE(countdownRuns());
    EXPECT_EQ(take(), Lines{});

    // Replay, then Yes: the same level afresh, its start logged and its music from the start.
    ASSERT_TRUE(tap("PauseButton"));
    // Holding the old level keeps it alive, so the new one cannot reuse its address and the
    // comparison below is sound.
    auto old = find("Level1");
    h.frames(13);
    ASSERT_TRUE(tap("PauseMenu.pause_menu.replay_btn"));
    ASSERT_TRUE(tap("rUSureReset.yes"));
    EXPECT_EQ(screens(), (Lines{"Level1", "PauseButton"}));
    EXPECT_NE(find("Level1"), old);
    EXPECT_TRUE(find("PauseButton")->visible());
    // No "FKT - Replay" line is expected here; a replay from the pause menu logs just the level's
    // start.
    EXPECT_EQ(take(), kLevelStart1);
    EXPECT_EQ(pg::Mixer::instance().history().back().positionMs, 0);
    EXPECT_EQ(countdownCount(), 0);
    EXPECT_FALSE(countdownRuns());
}

// Each case: where the game stands when the host pauses it, and whether its countdown runs
// again after "gameResumed".
TEST_F(Flow, TheHostsPauseRestartsOnlyACountdownItStopped) {
    struct Case {
        const char* where;
        std::function<void(Flow&)> reach;
        bool runsAfter;
    };
    const Case cases[] = {
        {"the title", [](Flow& f) { f.startInProcess(); }, false},
        {"before the first hint press", [](Flow& f) { f.toLevelOne(false); }, false},
        {"while it runs", [](Flow& f) { f.toLevelOne(); }, true},
        {"under the pause menu", [](Flow& f) { f.toLevelOne(); ASSERT_TRUE(f.tap("PauseButton")); }, false},
        {"on the win screen", [](Flow& f) { f.toLevelOne(); f.winLevel(); }, false},
        {"on the game-over screen", [](Flow& f) { f.toLevelOne(); f.h.ms(122000); ASSERT_EQ(f.top(), "GameOverScreen"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        c.reach(*this);
        h.ms(2500);
        // Read afresh because the cases differ: it is whatever had been counted when the host's
        // pause began.
        const int count = countdownCount();
        h.stage().emit("gamePaused");
        // The second pause finds the countdown already stopped. It must not overwrite the note
        // that the first one stopped it, or the "while it runs" case would stay stopped.
        h.stage().emit("gamePaused");
        EXPECT_EQ(h.stage().frameRate(), 0);
        // Four seconds pass under the pause; the count compared at the end shows that none of them
        // were counted.
        h.ms(4000);
        h.stage().emit("gameResumed");
        EXPECT_EQ(h.stage().frameRate(), 24);
        EXPECT_EQ(countdownRuns(), c.runsAfter);
        EXPECT_EQ(countdownCount(), count);
    }
}

// The level stops its own countdown while the host's pause holds it: the hold is forgotten, so
// "gameResumed" leaves it stopped and a later time over cannot reach a removed pause button.
TEST_F(Flow, ACountdownTheLevelStoppedUnderTheHostsPauseStaysStopped) {
    toLevelOne();
    h.ms(2500);
    h.stage().emit("gamePaused");
    ASSERT_TRUE(tap("PauseButton"));   // the level's own pause, under the host's
    // The level's pause menu is still open, so the countdown has to wait for its Resume button and
    // not for the host.
    h.stage().emit("gameResumed");
    EXPECT_FALSE(countdownRuns());

    h.frames(frisktide::PauseMenu::kOpen);
    ASSERT_TRUE(tap("PauseMenu.pause_menu.resume_btn"));
    h.frames(frisktide::PauseMenu::kDone);
    ASSERT_TRUE(countdownRuns());

    // An activation under the host's dialog sets the play rate: the level can be won while the
    // host's pause still holds its countdown.
    h.stage().emit("gamePaused");
    *dialogUp = true;
    // Going to the background and back sets the frame rate to 24 again although "gameResumed" has
    // not come, so the game can move on under the dialog.
    pg::App::get().deactivate();
    pg::App::get().activate();
    winLevel();
    *dialogUp = false;
    h.stage().emit("gameResumed");
    // Longer than the 120 seconds plus two that lead to a loss, so a countdown wrongly restarted
    // would have replaced the win screen by now.
    h.ms(130000);
    // Still the two seconds from the start: the short run after Resume did not reach a third.
    EXPECT_EQ(countdownCount(), 2);
    EXPECT_EQ(top(), "LevelWinScreen");
}

TEST_F(Flow, TheAppsBackgroundUnderTheHostsDialog) {
    toLevelOne();
    h.ms(2500);
    h.stage().emit("gamePaused");
    *dialogUp = true;
    pg::App::get().deactivate();
    EXPECT_EQ(h.stage().frameRate(), 0);
    pg::App::get().activate();
    EXPECT_EQ(h.stage().frameRate(), 24);
    // Frame rate and countdown come back separately: the activation restores the first, and only
    // "gameResumed" the second.
    EXPECT_FALSE(countdownRuns());
    *dialogUp = false;
    h.stage().emit("gameResumed");
    EXPECT_TRUE(countdownRuns());
    EXPECT_EQ(countdownCount(), 2);
}

TEST_F(Flow, TimeOverHidesThePauseButtonAndLosesTwoSecondsLater) {
    toLevelOne();
    h.ms(120000);
    EXPECT_EQ(timerText(level()), "0");
    EXPECT_FALSE(find("PauseButton")->visible());
    EXPECT_EQ(levelName(), "Level1");
    take();
    // 1999 ms and then 1 ms pin the delay to exactly two seconds after the clock reaches 0; until
    // then the level stays on the stage.
    h.ms(1999);
    EXPECT_EQ(levelName(), "Level1");
    h.ms(1);
    EXPECT_EQ(screens(), (Lines{"PauseButton", "GameOverScreen"}));
    EXPECT_EQ(take(), (Lines{"FKT - End Screen", "End Screen", "FKT - Lose Level 1 |Properties=Out of time"} + kEndOpens));
}
