// The flow's freeze for the host and the operating system, on level timers that remember
// whether the freeze stopped them.
#include <gtest/gtest.h>

#include "gamecore/timer_freeze.hpp"
#include "harness.hpp"
#include "pg/runtime/app.hpp"

namespace {

// Puts one countdown under a freeze attached to the stage and drives it with host signals, app
// activation and a faked dialog flag. The tests then read two results: the stage's frame rate (0
// frozen, 24 playing) and whether the timer runs.
struct Freeze : ::testing::Test {
    pgtest::Harness h;
    std::shared_ptr<bool> dialogUp = std::make_shared<bool>(false);
    std::unique_ptr<gamecore::LevelTimer> timer = std::make_unique<gamecore::LevelTimer>(1000, 120);
    // The list is built from the member at each call, so a test can put a new timer in `timer` and
    // the freeze works on that one.
    gamecore::TimerFreeze freeze{[this] { return std::vector<gamecore::LevelTimer*>{timer.get()}; }};

    Freeze() {
        auto flag = dialogUp;
        pg::Domain::host().exposeValue("PackageClass._clickDeviceBck", [flag] { return pg::Value(*flag); });
        freeze.attach();
    }
    // The host domain is shared between tests, so an empty value replaces the flag and the next
    // test does not inherit this one's.
    ~Freeze() override { pg::Domain::host().exposeValue("PackageClass._clickDeviceBck", [] { return pg::Value(); }); }

    void signal(const char* s) { h.stage().emit(s); }
};

TEST_F(Freeze, ReleasesOnlyWhatItsOwnHoldStopped) {
    // Each case: what happens to the countdown before, during and after one host pause.
    struct Case {
        const char* what;
        bool startedBefore;
        // With 2, the second pause finds the timer already stopped by the hold and must not take
        // that for the level's own stop.
        int pausesInARow;
        enum { Nothing, LevelStops, LevelStarts } meanwhile;
        bool runsAfterResume;
    };
    const Case cases[] = {
        {"running: goes on where it stopped", true, 1, Case::Nothing, true},
        {"not started yet: stays unstarted", false, 1, Case::Nothing, false},
        {"two pauses, one resume", true, 2, Case::Nothing, true},
        {"the level stopped it meanwhile (win, catch, own pause)", true, 1, Case::LevelStops, false},
        {"the level started it meanwhile", true, 1, Case::LevelStarts, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        timer = std::make_unique<gamecore::LevelTimer>(1000, 120);
        if (c.startedBefore) timer->start();
        // A started timer reaches 3 here (ticks at 1000, 2000 and 3000 ms); an unstarted one stays
        // at 0.
        h.ms(3500);
        const int before = timer->count();
        for (int i = 0; i < c.pausesInARow; ++i) signal("gamePaused");
        EXPECT_EQ(h.stage().frameRate(), 0);
        h.ms(5000);
        EXPECT_EQ(timer->count(), before) << "held while paused";
        if (c.meanwhile == Case::LevelStops) timer->stop();
        if (c.meanwhile == Case::LevelStarts) timer->start();
        signal("gameResumed");
        EXPECT_EQ(h.stage().frameRate(), 24);
        EXPECT_EQ(timer->running(), c.runsAfterResume);
        h.ms(1000);
        // The running cases go from 3 to 4; the one the level stopped stays at 3 and the unstarted
        // one at 0.
        EXPECT_EQ(timer->count(), before + (c.runsAfterResume ? 1 : 0)) << "a restart waits a full period";
    }
}

TEST_F(Freeze, AnEndedCountdownIsNeverRestarted) {
    timer = std::make_unique<gamecore::LevelTimer>(1000, 3);
    timer->start();
    h.ms(2500);
    signal("gamePaused");
    ASSERT_TRUE(timer->held());
    timer->release();   // as a resume would, then it runs out
    h.ms(1000);
    EXPECT_EQ(timer->count(), 3);
    EXPECT_FALSE(timer->held());
    // The finished timer is not running, so this pause has nothing to hold and the resume nothing
    // to release.
    signal("gamePaused");
    signal("gameResumed");
    EXPECT_FALSE(timer->running());
}

TEST_F(Freeze, TheAppsBackgroundHoldsUnlessTheHostsDialogIsUp) {
    timer->start();
    h.ms(2000);
    pg::App::get().deactivate();
    EXPECT_EQ(h.stage().frameRate(), 0);
    EXPECT_TRUE(timer->held());
    pg::App::get().activate();
    EXPECT_EQ(h.stage().frameRate(), 24);
    EXPECT_TRUE(timer->running());

    // Under the dialog the host's pause holds; the app's comings and goings leave the hold alone.
    signal("gamePaused");
    *dialogUp = true;
    pg::App::get().deactivate();
    pg::App::get().activate();
    EXPECT_EQ(h.stage().frameRate(), 24) << "the activation sets the play rate whatever the flag";
    EXPECT_FALSE(timer->running());
    *dialogUp = false;
    signal("gameResumed");
    // This needs the hold from gamePaused to have survived the deactivation and activation above.
    EXPECT_TRUE(timer->running());

    signal("gamePaused");
    signal("gameClosed");
    EXPECT_EQ(h.stage().frameRate(), 24);
    EXPECT_FALSE(timer->running()) << "a close leaves the countdown to the unload";
}

TEST_F(Freeze, WithoutTheHostTheDialogFlagReadsFalse) {
    // An empty value stands for a host that offers no flag; read as true, it would leave the
    // countdown running in the background.
    pg::Domain::host().exposeValue("PackageClass._clickDeviceBck", [] { return pg::Value(); });
    timer->start();
    pg::App::get().deactivate();
    EXPECT_TRUE(timer->held());
    pg::App::get().activate();
    EXPECT_TRUE(timer->running());
}

TEST_F(Freeze, OptionsRefreezeUnderTheDialogAndKeepTheRateWhenOffStage) {
    bool onStage = true;
    gamecore::FreezeOptions options;
    options.refreezeMs = 50;
    options.mayChangeRate = [&onStage] { return onStage; };
    // It is not attached: the test calls its handlers directly and gives it no timers, so only the
    // frame rate is at stake.
    gamecore::TimerFreeze other([] { return std::vector<gamecore::LevelTimer*>{}; }, options);
    other.deactivated();
    *dialogUp = true;
    other.activated();
    EXPECT_EQ(h.stage().frameRate(), 24);
    // Activation under the dialog first sets the play rate, then freezes again after refreezeMs:
    // still 24 at 49 ms, 0 at 50.
    h.ms(49);
    EXPECT_EQ(h.stage().frameRate(), 24);
    h.ms(1);
    EXPECT_EQ(h.stage().frameRate(), 0);
    onStage = false;
    // Off stage mayChangeRate returns false, so a resume that would otherwise set 24 leaves the
    // rate at 0.
    other.gameResumed();
    EXPECT_EQ(h.stage().frameRate(), 0);
}

}  // namespace
