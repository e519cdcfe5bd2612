// The flow's freeze: the host's pause, resume and close, and the app's background, with and
// without the host's leave dialog up.
#include <gtest/gtest.h>

#include "pg/services/mixer.hpp"
#include "roguebeau_fixture.hpp"

namespace {

using rbx_test::Fixture;
using roguebeau::GenericLevel;
using Freeze = Fixture;

bool playRuns() { return GenericLevel::timer1->running(); }
bool countdownRuns() { return GenericLevel::levelTimeObj->running(); }
double rate() { return pg::Runtime::get().frameRate(); }
std::size_t mixerRecords() { return pg::Mixer::instance().history().size(); }
// The level's music, the one sound the manager holds, still sounding.
bool musicPlays() {
    const auto& sounds = kit::SoundManager::callBack().inGameSound();
    return sounds.size() == 1 && sounds[0]->linkName() == "Level1Sound" && sounds[0]->soundChannel()->playing();
}

TEST_F(Freeze, APauseStopsTheRunningTimersAndTheResumeRestartsOnlyThose) {
    toLevelOne();
    h.ms(2500);
    h.stage().emit("gamePaused");
    EXPECT_EQ(rate(), 0);
    EXPECT_FALSE(playRuns());
    EXPECT_FALSE(countdownRuns());
    h.ms(5000);
    EXPECT_EQ(hudTime(level()), "1:28");
    h.stage().emit("gamePaused");   // the host may ask twice
    h.stage().emit("gameResumed");
    EXPECT_EQ(rate(), 24);
    EXPECT_TRUE(playRuns());
    EXPECT_TRUE(countdownRuns());
    h.ms(1000);
    EXPECT_EQ(hudTime(level()), "1:27");
    h.stage().emit("gameClosed");
    EXPECT_EQ(rate(), 24);
}

TEST_F(Freeze, AResumeInAShockRestartsThePlayTimerButLeavesTheCountdownToTheShocksEnd) {
    toLevelOne();
    auto& l = level();
    catchOnce(l);
    h.stage().emit("gamePaused");
    h.stage().emit("gameResumed");
    EXPECT_TRUE(playRuns());
    EXPECT_FALSE(countdownRuns());
    waitShockOver(l);
    EXPECT_TRUE(countdownRuns());
}

TEST_F(Freeze, NothingRestartsUnderAnEndScreen) {
    toLevelOne();
    winLevel();
    h.stage().emit("gamePaused");
    h.stage().emit("gameResumed");
    pg::App::get().deactivate();
    pg::App::get().activate();
    EXPECT_FALSE(playRuns());
    EXPECT_FALSE(countdownRuns());
    ASSERT_TRUE(tap("LevelWinScreen.next_btn"));
    h.ms(1000);
    EXPECT_EQ(hudTime(level()), "1:59");
}

// The music is left alone throughout: it goes on in the background and under the dialog.
TEST_F(Freeze, TheBackgroundHoldsTheTimersUnlessTheHostsDialogIsUp) {
    toLevelOne();
    const auto records = mixerRecords();
    pg::App::get().deactivate();
    EXPECT_EQ(rate(), 0);
    EXPECT_FALSE(countdownRuns());
    h.ms(3000);
    EXPECT_TRUE(musicPlays());
    pg::App::get().activate();
    EXPECT_EQ(rate(), 24);
    EXPECT_TRUE(countdownRuns());

    // Under the dialog the game runs 50 ms after an activation, then freezes again.
    h.stage().emit("gamePaused");
    *dialogUp = true;
    pg::App::get().deactivate();
    EXPECT_EQ(rate(), 0);
    pg::App::get().activate();
    EXPECT_EQ(rate(), 24);
    EXPECT_FALSE(countdownRuns());
    h.ms(49);
    EXPECT_EQ(rate(), 24);
    h.ms(1);
    EXPECT_EQ(rate(), 0);
    EXPECT_FALSE(playRuns());
    *dialogUp = false;
    h.stage().emit("gameResumed");
    EXPECT_EQ(rate(), 24);
    EXPECT_TRUE(playRuns());
    EXPECT_TRUE(countdownRuns());
    EXPECT_TRUE(musicPlays());
    EXPECT_EQ(mixerRecords(), records) << "nothing stopped or started a sound";
}

TEST_F(Freeze, ADialogAnsweredWithinThe50msLeavesTheResumedGameRunning) {
    toLevelOne();
    h.stage().emit("gamePaused");
    *dialogUp = true;
    pg::App::get().deactivate();
    pg::App::get().activate();
    h.ms(20);
    *dialogUp = false;
    h.stage().emit("gameResumed");
    h.ms(100);
    EXPECT_EQ(rate(), 24);
    EXPECT_TRUE(countdownRuns());
}

}  // namespace
