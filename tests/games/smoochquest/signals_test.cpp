/*
 * Sends pause, resume, close, activation, deactivation and host-dialog steps to the loaded game
 * and checks which clocks stop, go on or start afresh. A test loads the module with a chosen seed,
 * moves simulated time, applies the steps through run and then reads the HUD, the onlookers and
 * the couple from the display tree. Time moves by at, counted from the start of play, or by h.ms,
 * counted from now. Both take milliseconds, while h.now, start and the values derived from them
 * are in microseconds.
 */
#include <algorithm>

#include "smoochquest_fixture.hpp"
#include "onlooker_oracle.hpp"
#include "pg/base/log.hpp"
#include "pg/display/runtime.hpp"

namespace {

using Do = pgtest::AppStep;

struct Signals : smq_test::GameFixture {
    double rate() { return pg::Runtime::get().frameRate(); }
    // Reckless kissing until the next catch; returns when it happened (catches come at whole
    // seconds of play, and this looks 50 ms after them).
    std::int64_t kissUntilCaught() {
        // The integer division drops the part of the current second, so from a fresh start this
        // goes to 50 ms. The 100 ms steps below then keep looking 50 ms past a whole second
        // whenever a catch can come.
        at(double((h.now() - start) / 1000000) * 1000 + 50);
        if (coupleState() == "idle") press();
        while (!caughtShown() && screen() == "GameScreen") h.ms(100);
        // Takes the 50 ms offset back off, in microseconds, to give the whole second of the catch.
        return h.now() - 50000;
    }
};

}  // namespace

TEST_F(Signals, PauseAndBackgroundDuringPlayHoldTheClocksUnlessTheHostDialogIsUp) {
    using enum pgtest::AppStep;
    struct Case {
        std::vector<Do> steps;   // all at 2.3 s of play
        double rate;
        int nextTickMs;          // 3000: untouched, 3300: restarted a full second later, 0: held
    };
    // Play is at 2.3 s, with ticks at 1 s and 2 s behind it. A hold and its release restart the
    // second, so the next tick comes at 3.3 s. With the dialog up, deactivation and activation
    // change the frame rate but leave the clocks as they were: running ones still tick at 3 s, and
    // paused ones stay held until Resume.
    const Case cases[] = {
        {{Deactivate}, 0, 0},
        {{Deactivate, Activate}, 24, 3300},
        {{DialogUp, Deactivate}, 0, 3000},
        {{DialogUp, Deactivate, Activate}, 24, 3000},
        {{Pause}, 0, 0},
        {{Pause, Resume}, 24, 3300},
        {{Pause, DialogUp, Deactivate, Activate}, 24, 0},
        {{Pause, DialogUp, Deactivate, Activate, DialogDown, Resume}, 24, 3300},
        {{Pause, Close}, 24, 0},
        {{Resume}, 24, 3000},
        {{Close}, 24, 3000},
    };
    int row = 0;
    for (const auto& c : cases) {
        // The flag outlives a row, and several rows leave it up.
        SCOPED_TRACE(row++);
        *dialogUp = false;
        begin(1);
        at(2300);
        for (Do d : c.steps) run(d);
        EXPECT_EQ(rate(), c.rate);
        const std::string onlookersThen = onlookers();
        at(3250);
        // Two ticks from 120 leave 118, and at 3.25 s only an untouched clock has made its third.
        EXPECT_EQ(secondsLeft(), c.nextTickMs == 3000 ? 117 : 118);
        at(3300);
        EXPECT_EQ(secondsLeft(), c.nextTickMs == 0 ? 118 : 117);
        // Later than the longest wait of 9 s before an alert, so an onlooker clock that had kept
        // running would show.
        at(9300);
        if (c.nextTickMs == 0) {
            EXPECT_EQ(secondsLeft(), 118);
            EXPECT_EQ(onlookers(), onlookersThen);
        } else {
            // Ticks at 3 to 9 s or at 3.3 to 9.3 s are seven either way: 118 - 7 = 111.
            EXPECT_EQ(secondsLeft(), 111);
        }
        // Rows that end deactivated would otherwise pass that state to the next load.
        pg::App::get().activate();
    }
}

TEST_F(Signals, DuringTheInstructionsOnlyTheFrameRateChanges) {
    using enum pgtest::AppStep;
    loadModule(1);
    openPlayScreen();
    // Close after Pause also brings the rate back to 24, without a Resume.
    const std::pair<Do, double> steps[] = {{Deactivate, 0}, {Activate, 24}, {Pause, 0}, {Resume, 24}, {Pause, 0}, {Close, 24}};
    for (auto [d, expectRate] : steps) {
        run(d);
        EXPECT_EQ(rate(), expectRate);
        h.ms(1500);
        EXPECT_EQ(secondsLeft(), 120);
    }
    startPlay();
    // A full second from the start of play shows that the earlier signals left no clock running or
    // held.
    at(1000);
    EXPECT_EQ(secondsLeft(), 119);
}

TEST_F(Signals, OtherScreensIgnoreThemAndThePlayScreensListenersLeaveWithIt) {
    using enum pgtest::AppStep;
    loadModule(1);
    const auto ignored = [&](const char* where) {
        SCOPED_TRACE(where);
        for (Do d : {Pause, Deactivate, Activate, Resume, Close}) {
            // 30 is neither the held rate of 0 nor the playing rate of 24, so a handled signal
            // would show.
            pg::Runtime::get().stage().setFrameRate(30);
            run(d);
            EXPECT_EQ(rate(), 30);
        }
        for (auto type : {pg::events::activate, pg::events::deactivate})
            EXPECT_FALSE(pg::App::get().isListening(type));
        for (auto type : {"gamePaused", "gameResumed", "gameClosed"}) EXPECT_FALSE(h.stage().isListening(type));
    };
    ignored("title");
    ASSERT_TRUE(tap("play_btn"));
    ignored("level start");
    ASSERT_TRUE(tap("start_btn"));
    // The listeners are there while the instructions are still up, before startPlay.
    EXPECT_TRUE(pg::App::get().isListening(pg::events::deactivate));
    EXPECT_TRUE(h.stage().isListening("gamePaused"));
    startPlay();
    playLevel(Style::Idle);
    ASSERT_EQ(screen(), "GameOverScreen");
    ignored("lose screen");
}

TEST_F(Signals, APauseOrBackgroundDuringACatchHoldsTheCaughtPauseToo) {
    for (auto [hold, release] : {std::pair{Do::Pause, Do::Resume}, std::pair{Do::Deactivate, Do::Activate}}) {
        SCOPED_TRACE(int(hold));
        begin(4);
        const std::int64_t caughtAt = kissUntilCaught();
        // Half a second into the 2 s caught pause, which leaves 1.5 s to run after the release.
        h.ms(double(caughtAt + 500000 - h.now()) / 1000);
        run(hold);
        const int left = secondsLeft();
        const std::string who = onlookers();
        ASSERT_NE(who.find('C'), std::string::npos);
        h.ms(30000);
        EXPECT_EQ(onlookers(), who);
        EXPECT_TRUE(caughtShown());
        EXPECT_EQ(secondsLeft(), left);
        run(release);
        h.ms(1450);
        EXPECT_EQ(onlookers(), who) << "1.5 s of the pause were left";
        h.ms(100);
        EXPECT_FALSE(caughtShown());
        EXPECT_EQ(onlookers(), "...");
        // The pause ended 50 ms before the last look, so this stands at 4.85 s of the next wait.
        h.ms(4800);
        EXPECT_EQ(onlookers(), "...") << "the next turn waits at least 5 s";
    }
}

TEST_F(Signals, AResumeDuringACatchRestartsOnlyTheClocksThatRan) {
    // Caught in the last second of a look: a restarted onlooker clock would end the turn early.
    begin(6);
    while (onlookers().find('L') == std::string::npos) h.ms(100);
    // Rounds down to the whole second of play at which the look began.
    const std::int64_t lookFrom = h.now() - (h.now() - start) % 1000000;
    // The string counts from 0 and the onlookers from 1.
    const int k = int(onlookers().find('L')) + 1;
    // The third onlooker looks longer, so its last second is reached at 6.5 s instead of 3.5 s.
    h.ms(double(lookFrom + (k == 3 ? 6500000 : 3500000) - h.now()) / 1000);
    ASSERT_EQ(onlookers()[k - 1], 'L');
    ASSERT_TRUE(press());
    ASSERT_TRUE(caughtShown());
    release();
    h.ms(100);
    run(Do::Pause);
    h.ms(100);
    run(Do::Resume);
    // The 100 ms held add to the 2 s of the caught pause.
    for (int i = 0; i < 18; ++i) {
        // 100 ms of the caught pause ran before the hold, so these 18 steps reach 1.9 s of its 2 s
        // and the step after the loop ends it.
        h.ms(100);
        EXPECT_EQ(onlookers()[k - 1], 'C') << i;
    }
    h.ms(100);
    EXPECT_EQ(onlookers(), "...");
    h.ms(4900);
    EXPECT_EQ(onlookers(), "...");
}

TEST_F(Signals, TimeRunningOutDuringACatchLosesOnceWithOutOfTime) {
    // Searches for a seed whose schedule has an onlooker looking at second 118; begin must then
    // use the same seed.
    std::uint64_t seed = 1;
    while (smq_test::scheduleOfAFreshLoad(seed).states[118].find('L') == std::string::npos) ++seed;
    begin(seed);
    // A catch at 118.5 s pauses until 120.5 s, so the time runs out at 120 s in the middle of it.
    at(118500);
    ASSERT_NE(onlookers().find('L'), std::string::npos);
    ASSERT_TRUE(press());
    ASSERT_TRUE(caughtShown());
    release();
    at(120000);
    EXPECT_EQ(screen(), "GameOverScreen");
    // Goes past the end of the caught pause, which must not lead to a second ending.
    h.ms(5000);
    EXPECT_EQ(screen(), "GameOverScreen");
    EXPECT_EQ(clip("feedback_mc")->frameLabel(), "Out of time");
    const auto log = take();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("SMQ - Lose", 0) == 0; }), 1);
    // Emptied after the loss, so whatever the next 20 s log would come from something still
    // running.
    pg::log::clearRecent();
    h.ms(20000);
    EXPECT_EQ(pg::log::recent(), std::vector<std::string>{}) << "nothing of the play screen runs on";
}

TEST_F(Signals, ADeactivationEndsAHeldKiss) {
    begin(2);
    at(300);
    ASSERT_TRUE(press());
    at(1500);
    run(Do::Deactivate);
    EXPECT_EQ(coupleState(), "idle");
    run(Do::Activate);
    // The press was never released, yet three more seconds add nothing to the bar: activation does
    // not take the kiss up again.
    at(4500);
    EXPECT_EQ(kissBarFrame(), 3) << "one point, scored before the deactivation";
}
