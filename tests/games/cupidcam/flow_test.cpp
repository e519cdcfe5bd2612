// The root's flow: title and intro music, the story's Skip and Continue, the level select and
// its locks, the win and lose frames with the host's events, their buttons and the unlocks,
// and the watch on the network.
#include "cupidcam_fixture.hpp"
#include "network_watch.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"
#include "story/anim_mc.hpp"

namespace {

using ccr_test::Lines;

// Walks the root clip through its labels: title, story, level select, level, end screen. After
// each tap or run of frames the tests compare three things: the root's label, the log lines since
// the last take(), and the sounds in playing(). Because take() empties the log, tests call it once
// to drop earlier lines before the step they care about, then compare the exact list. The tests in
// the second half start from an end screen and also follow the level locks into the store.
class CupidcamFlow : public ccr_test::Game {};

TEST_F(CupidcamFlow, TheTitleArrivesOnTheFirstTickWithItsMusicAndTheStoreWritten) {
    load();
    // Checked before any frame runs: loading alone leaves the root on frame 1, and the title label
    // needs the first tick.
    EXPECT_EQ(root->frame(), 1);
    EXPECT_EQ(h.stage().scaleMode(), pg::ScaleMode::Letterbox);
    h.frames(1);
    EXPECT_EQ(root->label(), "lblgameintro");
    EXPECT_EQ(take(), (Lines{"> HIDEYOYO"}));
    EXPECT_EQ(playing(), (Lines{"communiSound_CC7"}));
    EXPECT_FALSE(kit::SoundManager_CC7::muteStatus) << "the toggle mutes, the intro music unmutes";
    ASSERT_TRUE(root->vc);
    EXPECT_EQ(root->vc->x(), 1000);
    EXPECT_EQ(root->vc->y(), -50);
    EXPECT_TRUE(std::filesystem::exists(cupidcam::DocumentClass_CC7::store()->file())) << "first run flushes";
    // Index 0 is a filler, so entry n belongs to level n: level 1 is open and 2 to 4 are locked.
    EXPECT_EQ(cupidcam::DocumentClass_CC7::store()->get("levelLockedArray").toText(), "0,false,true,true,true");
    // At 24 frames a second this is one more second, enough to show that the timeline does not run
    // on by itself.
    h.frames(24);
    EXPECT_EQ(root->label(), "lblgameintro") << "the title waits for Play";
}

TEST_F(CupidcamFlow, PlayLeadsThroughTheStoryToTheLevelSelect) {
    toTitle();
    // Drops the title's own lines, so that the exact list below holds only what Play logs.
    take();
    ASSERT_TRUE(tap("playBtn"));
    EXPECT_EQ(root->label(), "anim");
    EXPECT_EQ(take(), (Lines{"CCR - Start game", "> SHOWTOPBANNER", "> SHOWTOPBANNER"}));
    EXPECT_EQ(playing(), (Lines{"communiSound_CC7"})) << "the story brings the intro music back";
    EXPECT_FALSE(node("anim_mc.continue_mc")->visible());
    EXPECT_TRUE(node("anim_mc.proceed_mc")->visible());
    // Half a second in, the bubble is still far from its last line, so the Skip button is the
    // visible one.
    h.frames(12);
    ASSERT_TRUE(tap("anim_mc.proceed_mc"));
    EXPECT_EQ(root->label(), "LevelSelection");
    EXPECT_EQ(take(), (Lines{"CCR - Skip Intro"}));
    EXPECT_EQ(playing(), (Lines{"communiSound_CC7"})) << "Skip keeps the music";
}

TEST_F(CupidcamFlow, TheBubbleOffersContinueAtItsFrame345) {
    toTitle();
    ASSERT_TRUE(tap("playBtn"));
    auto bubble = clip("anim_mc.bubble_mc");
    // The bubble starts on frame 1, so kLastLine - 2 steps leave it on kLastLine - 1. That is the
    // last frame with Skip, and the single step further down makes the swap to Continue.
    h.frames(cupidcam::bubble_7::kLastLine - 2);
    EXPECT_EQ(bubble->frame(), cupidcam::bubble_7::kLastLine - 1);
    EXPECT_FALSE(node("anim_mc.continue_mc")->visible());
    EXPECT_TRUE(node("anim_mc.proceed_mc")->visible());
    h.frames(1);
    EXPECT_EQ(bubble->frame(), cupidcam::bubble_7::kLastLine);
    EXPECT_TRUE(node("anim_mc.continue_mc")->visible());
    EXPECT_FALSE(node("anim_mc.proceed_mc")->visible());
    h.frames(48);
    EXPECT_EQ(bubble->frame(), cupidcam::bubble_7::kLastLine) << "the bubble stays on its last line";
    // The log is emptied after the wait, so the comparison below sees only the tap on Continue.
    take();
    ASSERT_TRUE(tap("anim_mc.continue_mc"));
    EXPECT_EQ(root->label(), "LevelSelection");
    EXPECT_EQ(take(), (Lines{"CCR - Continue from Intro"}));
}

TEST_F(CupidcamFlow, EachNetworkChangeReplacesTheMonitorAndTheFlagFollowsTheNewest) {
    // The probe is set up before the game loads, so it is in place for the whole life of the root.
    pgtest::ReachableProbe probe;
    toTitle();
    using Root = cupidcam::DocumentClass_CC7;
    pg::App::get().networkChanged();
    // The flag is polled because the answer to a network change arrives later. The shared check
    // below then starts from a flag already known to be true.
    ASSERT_TRUE(h.waitFor([] { return Root::netConnectionAvailable; }));
    pgtest::expectEachNetworkChangeReplacesTheMonitor(h, probe, Root::netConnectionAvailable);
}

TEST_F(CupidcamFlow, TheFirstLevelSelectOpensOnlyLevelOne) {
    toLevelSelect();
    // Only lock_1 is hidden. The locks lie over tiles 2, 3 and 4.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(node("lock_" + std::to_string(n))->visible(), n > 1) << n;
    take();
    // The result of tap() is left unchecked here. What counts is that the label stays and, after
    // the loop, that the three taps have logged nothing.
    for (int n = 2; n <= 4; ++n) {
        tap("level_" + std::to_string(n));
        EXPECT_EQ(root->label(), "LevelSelection") << "tile " << n << " is locked";
    }
    EXPECT_TRUE(take().empty());
    ASSERT_TRUE(tap("level_1"));
    EXPECT_EQ(root->label(), "lblgame");
    EXPECT_EQ(root->level, 1);
    EXPECT_EQ(root->clickedLevel, "1");
    EXPECT_EQ(take(), (Lines{"CCR - Open Dance Practice", "Start Screen", "CCR - Start Level 1 Dance Practice"}));
    EXPECT_EQ(playing(), (Lines{"level1_4_Sound"}));
}

TEST_F(CupidcamFlow, EachTileStartsItsLevelWithItsNameAndMusic) {
    struct Case {
        int level;
        const char* name;
        const char* music;
    };
    // Levels 1 and 4 share a track, so the music alone cannot tell them apart. The logged name and
    // the frame numbers below can.
    const Case cases[] = {{1, "Dance Practice", "level1_4_Sound"},
                          {2, "Office", "level2Sound"},
                          {3, "Parking Lot", "level3Sound"},
                          {4, "Bedroom", "level1_4_Sound"}};
    for (const auto& c : cases) {
        // Each pass goes back to the level select with every level open, since the level from the
        // pass before is still running.
        toLevelSelect(true);
        take();
        openLevel(c.level);
        const std::string name = c.name;
        EXPECT_EQ(take(), (Lines{"CCR - Open " + name, "Start Screen", "CCR - Start Level " + std::to_string(c.level) + " " + name}));
        EXPECT_EQ(playing(), (Lines{c.music})) << c.level;
        // The level number doubles as the frame number in both clips, so a new level needs its own
        // frame in each.
        EXPECT_EQ(lvl("bg_mc")->frame(), c.level);
        EXPECT_EQ(lvl("photo_progress")->frame(), c.level);
    }
}

}  // namespace

namespace {

using ccr_test::Lines;

class CupidcamEnds : public ccr_test::Game {
protected:
    // The end screen of level n, won or lost; openAll opens every level first.
    void finish(int n, bool won, bool openAll = false) {
        // The order matters: the level's opening lines are dropped just before endLevel(), so a
        // test's first take() returns the lines of the ending alone.
        toLevelSelect(openAll);
        openLevel(n);
        take();
        endLevel(won);
    }
    // One character per level from 1 to 4, 'L' for locked and '-' for open. A new game gives
    // "-LLL". It reads the running game's state, while onDisk() is used for the stored copy.
    std::string locks() {
        std::string s;
        for (int n = 1; n <= 4; ++n) s += cupidcam::levelLocked(n) ? 'L' : '-';
        return s;
    }
};

TEST_F(CupidcamEnds, WinningALevelOpensTheNextAtOnceAndInTheStore) {
    finish(1, true);
    EXPECT_EQ(root->label(), "game_completed");
    EXPECT_EQ(take(), (Lines{"> CHECKINTERSTITIAL", "> RATEAPP", "> SHOWYOYO", "End Screen", "CCR - Win Level 1 - Dance Practice"}));
    EXPECT_EQ(clip("win_mc")->frame(), 1);
    EXPECT_EQ(clip("win_mc.win_levels")->frame(), 1);
    // Both copies are compared: here the live locks, below the stored list, where entry 2 has
    // turned from true to false.
    EXPECT_EQ(locks(), "--LL");
    EXPECT_EQ(onDisk("levelLockedArray").toText(), "0,false,false,true,true");
    ASSERT_TRUE(tap("win_mc.win_levels.lvl_select"));
    EXPECT_FALSE(node("lock_2")->visible());
    EXPECT_TRUE(node("lock_3")->visible());
    EXPECT_TRUE(playing().empty()) << "the level select after an end screen is silent";
    // A later load of the module keeps it.
    load();
    // The first tick after the load brings up the title, as in the first test of the flow.
    h.frames(1);
    EXPECT_EQ(locks(), "--LL");
    EXPECT_EQ(root->level, 1);
    // True means that the tutorial is still to be shown. The level tests set both flags to false
    // to skip it, and the popup on frame 1 at the end of this test is the result of true.
    EXPECT_TRUE(cupidcam::DocumentClass_CC7::tutorialPlayed1);
    EXPECT_TRUE(cupidcam::DocumentClass_CC7::tutorialPlayed2);
    ASSERT_TRUE(tap("playBtn"));
    ASSERT_TRUE(tap("anim_mc.proceed_mc"));
    openLevel(1);
    EXPECT_EQ(popupFrame(), 1) << "the tutorial again, after a new load";
}

TEST_F(CupidcamEnds, WinningAgainFlushesTheSameUnlockAndTheLastLevelUnlocksNothing) {
    finish(2, true, true);
    // Level 3 was open from the start here, so winning level 2 changes no lock. The write is still
    // expected: replaying and winning once more must raise the count by exactly one.
    const int writes = storeWrites;
    ASSERT_TRUE(tap("win_mc.win_levels.play_again"));
    endLevel(true);
    EXPECT_EQ(storeWrites, writes + 1);
    EXPECT_EQ(locks(), "----");
    finish(4, true, true);
    take();
    const int before = storeWrites;
    EXPECT_EQ(clip("win_mc")->frame(), 2) << "the final panel";
    EXPECT_EQ(storeWrites, before);
}

TEST_F(CupidcamEnds, TheLoseScreenOffersNextOnlyWhileTheNextLevelIsOpen) {
    finish(1, false);
    EXPECT_EQ(take(), (Lines{"> CHECKINTERSTITIAL", "> RATEAPP", "> SHOWYOYO", "End Screen", "CCR - Lose Level 1 - Dance Practice"}));
    EXPECT_EQ(clip("lose_mc")->frame(), 1);
    // Next is visible even while level 2 is locked. It is the jump that is refused, so the tap
    // below must leave the label as it was.
    ASSERT_TRUE(node("lose_mc.next_lvl")->visible());
    tap("lose_mc.next_lvl");
    EXPECT_EQ(root->label(), "game_over") << "level 2 is still locked";
    // The same loss with every level open, where the same button does lead on to level 2.
    finish(1, false, true);
    ASSERT_TRUE(tap("lose_mc.next_lvl"));
    EXPECT_EQ(root->label(), "lblgame");
    EXPECT_EQ(root->level, 2);
    finish(4, false, true);
    EXPECT_FALSE(node("lose_mc.next_lvl")) << "level 4's panel has no Next";
}

TEST_F(CupidcamEnds, TheEndScreenButtonsAndTheTutorialFlag) {
    struct Case {
        int level;
        bool won;
        const char* button;
        const char* label;
        int levelAfter;
        bool flagAfter;   // tutorialPlayed1, which is set before
    };
    // Trying again or going to the level select clears the flag, and Next keeps it. The final
    // panel of level 4 differs: its play_again keeps the flag, and its buttons sit directly under
    // win_mc instead of under win_levels.
    const Case cases[] = {
        {1, false, "lose_mc.try_again", "lblgame", 1, false},
        {1, false, "lose_mc.lvl_select", "LevelSelection", 1, false},
        {1, false, "lose_mc.next_lvl", "lblgame", 2, true},
        {3, true, "win_mc.win_levels.play_again", "lblgame", 3, false},
        {3, true, "win_mc.win_levels.lvl_select", "LevelSelection", 3, false},
        {3, true, "win_mc.win_levels.next_lvl", "lblgame", 4, true},
        {4, true, "win_mc.play_again", "lblgame", 4, true},
        {4, true, "win_mc.lvl_select", "LevelSelection", 4, false},
    };
    for (const auto& c : cases) {
        finish(c.level, c.won, true);
        take();
        // An earlier row may have cleared the flag. Without this check a false below could be left
        // over from that row and not come from the button.
        ASSERT_TRUE(cupidcam::DocumentClass_CC7::tutorialPlayed1);
        ASSERT_TRUE(tap(c.button)) << c.button;
        EXPECT_EQ(root->label(), c.label) << c.button;
        EXPECT_EQ(root->level, c.levelAfter) << c.button;
        EXPECT_EQ(cupidcam::DocumentClass_CC7::tutorialPlayed1, c.flagAfter) << c.button;
        Lines log = take();
        ASSERT_FALSE(log.empty());
        // Only the first line is compared, because what follows depends on where the button leads.
        EXPECT_EQ(log.front(), "> HIDEYOYO") << c.button;
    }
}

TEST_F(CupidcamEnds, TheLinkButtonsOfBothEndScreens) {
    for (bool won : {false, true}) {
        finish(1, won);
        // The win screen's instance names end in 1 and the lose screen's have no suffix:
        // feedback_btn1 against feedback_btn.
        const std::string s = won ? "1" : "";
        take();
        ASSERT_TRUE(tap("feedback_btn" + s));
        ASSERT_TRUE(tap("MoreGames" + s));
        ASSERT_TRUE(tap("RateUs" + s));
        EXPECT_EQ(take(), (Lines{"> FEEDBACK", "> SHOWMOREGAMES", "> RATEUS"}));
    }
}

TEST_F(CupidcamEnds, OnlyTheFrameRateFollowsTheAppAndTheHostsPauseIsIgnored) {
    toLevelSelect();
    openLevel(1);
    pg::App::get().deactivate();
    // Deactivating stops the frames, yet the music stays in the playing list and the mute flag
    // stays off.
    EXPECT_EQ(pg::Runtime::get().frameRate(), 0);
    EXPECT_EQ(playing(), (Lines{"level1_4_Sound"}));
    EXPECT_FALSE(kit::SoundManager_CC7::muteStatus);
    pg::App::get().activate();
    EXPECT_EQ(pg::Runtime::get().frameRate(), 24);
    // Taken after the frame rate is back. Ten frames later the scene must be exactly ten further,
    // so even a brief stop caused by the event would show.
    const int frame = scene()->frame();
    h.stage().emit("gamePaused");
    h.frames(10);
    EXPECT_EQ(pg::Runtime::get().frameRate(), 24);
    EXPECT_EQ(scene()->frame(), frame + 10) << "the game runs on behind the host's dialog";
}

}  // namespace
