// One level on its own: the meter, catches and shocks, the lose count, the countdown, the win,
// and the girl's hold.
#include <gtest/gtest.h>

#include "roguebeau_fixture.hpp"
#include "top/char_event.hpp"

namespace {

using rbx_test::Fixture;
using rbx_test::Lines;
using roguebeau::GenericLevel;
using Level = Fixture;

// The level's bubbling events with the clock time (ms) they were sent at.
struct Sent {
    Lines events;
    std::vector<std::int64_t> at;
    void watch(pg::Emitter& on) {
        // The handler keeps a plain pointer to this object, so a Sent must stay where it is for as
        // long as the watched emitter can still send. Since the events bubble, watching the slot
        // hears any level placed in it.
        for (auto type : {"pausebutton", "LevelWon", "LevelLoose"})
            on.listen(type, pg::Handler::token(this, "sent", [this](pg::Event& e) {
                events.push_back(e.type());
                at.push_back(pg::Runtime::get().millis());
            }));
    }
};

// Sends the girl's signal directly, so the meter's answer can be checked without a press or a
// count of held frames. It needs the level's girl, which a win releases.
void signal(GenericLevel& l) {
    roguebeau::CharEvent e(roguebeau::CharEvent::GIRL_FLIRT);
    l.girl->emit(e);
}

TEST_F(Level, EachSignalAddsTwoOutsideAShockTakesTenInOneAndNothingAfterTheThirdCatch) {
    auto l = addLevelAlone<roguebeau::Level1>(1);
    auto& meter = *l->meter();
    EXPECT_EQ(meter.getHealth(), 1);
    // Lifts the meter from 1 to 50. Each round below changes it by +2, -20 and +2, and without
    // this head start the losses would run into the meter's lower bound of 1 and the differences
    // would come out too small.
    meter.addHealth(49);
    for (int catchNo = 1; catchNo <= 2; ++catchNo) {
        SCOPED_TRACE(catchNo);
        const int before = meter.getHealth();
        signal(*l);
        EXPECT_EQ(meter.getHealth(), before + 2);
        catchOnce(*l);
        // Read after the catch, because the catch holds the boy for a frame and a held frame
        // counts towards the next signal.
        const int shocked = meter.getHealth();
        signal(*l);
        signal(*l);
        EXPECT_EQ(meter.getHealth(), shocked - 20);
        waitShockOver(*l);
        signal(*l);
        EXPECT_EQ(meter.getHealth(), shocked - 18);
    }
    // No wait for the shock's end here: after the third catch he stays in "shocked", so
    // waitShockOver would run out of frames and fail.
    catchOnce(*l);
    const int out = meter.getHealth();
    signal(*l);
    EXPECT_EQ(meter.getHealth(), out);
}

TEST_F(Level, AHoldSignalsEveryThirdFrameAndANewHoldCountsOn) {
    auto l = addLevelAlone<roguebeau::Level1>(1);
    auto& meter = *l->meter();
    ASSERT_TRUE(holdBoy(*l));
    EXPECT_EQ(pair(*l)->label(), "kiss_boy");
    EXPECT_TRUE(l->girl->isKissing);
    // Nine held frames give three signals of 2 points, so the meter goes from 1 to 7.
    h.frames(9);
    EXPECT_EQ(meter.getHealth(), 7);
    // Two more held frames bring the count to 11, one short of the next signal. The five frames
    // after the release don't count, so the first frame of the new hold is the twelfth and
    // signals.
    h.frames(2);
    releaseBoy(*l);
    EXPECT_EQ(pair(*l)->label(), "look_boy");
    EXPECT_FALSE(l->girl->isKissing);
    h.frames(5);
    ASSERT_TRUE(holdBoy(*l));
    h.frames(1);
    EXPECT_EQ(meter.getHealth(), 9) << "the first signal of the new hold comes on its first frame";
    // Sliding off the boy ends the hold as a release does.
    h.moveTo(5, 5);
    EXPECT_FALSE(l->girl->isKissing);
    // Six frames would bring two more signals if the hold were still on.
    h.frames(6);
    EXPECT_EQ(meter.getHealth(), 9);
    // The pointer is still down after sliding off, so it is lifted where it now is.
    h.stage().pointerUp(5, 5);
}

TEST_F(Level, ACatchBreaksOneHeartAndStopsTheCountdownUntilTheShockIsOver) {
    auto l = addLevelAlone<roguebeau::Level1>(1);
    h.ms(3000);
    EXPECT_EQ(hudTime(*l), "1:27");
    watchPhase(*l, "no_distraction2");
    ASSERT_TRUE(holdBoy(*l));
    h.frames(1);
    // A heart's clip shows frame 1 while whole and frame 2 once broken.
    EXPECT_EQ(heart(*l, 1), 2);
    EXPECT_EQ(beefy(*l)->label(), "shocked");
    // The two timers are separate: a catch halts the countdown, while the play timer, whose ticks
    // later drive the lose count, keeps running.
    EXPECT_FALSE(GenericLevel::levelTimeObj->running());
    EXPECT_TRUE(GenericLevel::timer1->running());
    // Still holding: every frame of the catch restarts his shock, but breaks no further heart.
    h.frames(3);
    EXPECT_EQ(beefy(*l)->frame(), beefy(*l)->frameOfLabel("shocked"));
    EXPECT_TRUE(l->girl->isKissing);
    // Three frames at 24 a second are 125 ms, and these 75 ms complete the 200 ms since the
    // catch's first frame.
    h.ms(75);
    EXPECT_FALSE(l->girl->isKissing) << "the hold ends 200 ms after the catch's first frame";
    EXPECT_EQ(pair(*l)->label(), "look_boy");
    EXPECT_TRUE(pair(*l)->child("hit2_mc")->visible());
    EXPECT_EQ(heart(*l, 2), 1);
    // The count of catches is still 1 during the shock and moves on to 2 when it ends, so the
    // frames of one catch all concern the same heart.
    EXPECT_EQ(l->forlevelose, 1);
    releaseBoy(*l);
    waitShockOver(*l);
    EXPECT_EQ(hudTime(*l), "1:27") << "the countdown stands still through the shock";
    EXPECT_EQ(beefy(*l)->label(), "distraction2") << "he resumes the watch he caught her in";
    EXPECT_EQ(l->forlevelose, 2);
    EXPECT_FALSE(pair(*l)->child("hit2_mc")->visible());
    EXPECT_TRUE(GenericLevel::levelTimeObj->running());
    h.ms(1000);
    EXPECT_EQ(hudTime(*l), "1:26");
}

TEST_F(Level, AfterTheThirdCatchTicksOneToThreeSendPauseButtonAndTheFourthLoses) {
    auto l = addLevelAlone<roguebeau::Level1>(1);
    Sent sent;
    sent.watch(*slot);
    h.ms(400);
    for (int k = 1; k <= 2; ++k) {
        catchOnce(*l);
        waitShockOver(*l);
    }
    watchPhase(*l, "no_distraction4");
    ASSERT_TRUE(holdBoy(*l));
    h.frames(1);
    const std::int64_t caughtAt = pg::Runtime::get().millis();
    EXPECT_EQ(heart(*l, 3), 2);
    EXPECT_TRUE(l->isShocked);
    EXPECT_EQ(pair(*l)->frame(), roguebeau::GirlChar::kCaughtFrame);
    // The catch acts once: no new release timer, no new start of his shock.
    auto timer = l->newTimer;
    h.frames(6);
    EXPECT_EQ(l->newTimer, timer);
    EXPECT_EQ(beefy(*l)->label(), "shocked");
    // In the first two catches his shock plays on to its end. Here he is halted in it, so nothing
    // brings him back to a busy phase before the loss.
    EXPECT_FALSE(beefy(*l)->playing());
    releaseBoy(*l);
    EXPECT_EQ(pair(*l)->frame(), roguebeau::GirlChar::kCaughtFrame) << "her input ended for good";
    // The flag's value at this point is not prescribed, just that another press leaves it as it
    // was. The press's own result is ignored for the same reason.
    const bool kissing = l->girl->isKissing;
    holdBoy(*l);
    h.frames(3);
    EXPECT_EQ(pair(*l)->frame(), roguebeau::GirlChar::kCaughtFrame) << "... and a new press starts no hold";
    EXPECT_EQ(l->girl->isKissing, kissing);
    releaseBoy(*l);
    EXPECT_FALSE(l->get<pg::Node>("lose_pop_mc")->visible());

    // The fourth tick comes at most 4 seconds after the catch, so 5 seconds also show that nothing
    // follows the loss. The log runs from the level's start, so the list proves that the first two
    // catches sent nothing.
    h.ms(5000);
    EXPECT_EQ(sent.events, (Lines{"pausebutton", "pausebutton", "pausebutton", "LevelLoose"}));
    ASSERT_EQ(sent.at.size(), 4u);
    // The play ticks come on whole seconds of the level (it started at 0).
    const std::int64_t firstTick = (caughtAt / 1000 + 1) * 1000;
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(sent.at[i], firstTick + std::int64_t(i) * 1000) << i;
    EXPECT_TRUE(l->get<pg::Node>("lose_pop_mc")->visible());
    // Cause 0 is a loss by hearts; the loss by time below gives 1.
    EXPECT_EQ(l->getIncompleteCause(), 0);
    EXPECT_FALSE(GenericLevel::timer1->running()) << "the finished level's play timer stops";
    EXPECT_FALSE(l->isListening(pg::events::frame));
}

TEST_F(Level, TheCountdownStartsAtTheLevelsTimeAndItsEndLosesTwoSecondsLater) {
    const std::pair<int, const char*> starts[] = {{1, "1:30"}, {2, "2:00"}, {3, "2:30"}};
    for (auto [n, text] : starts) {
        std::shared_ptr<GenericLevel> l;
        if (n == 1) l = addLevelAlone<roguebeau::Level1>(n);
        if (n == 2) l = addLevelAlone<roguebeau::Level2>(n);
        if (n == 3) l = addLevelAlone<roguebeau::Level3>(n);
        EXPECT_EQ(hudTime(*l), text);
    }
    auto l = addLevelAlone<roguebeau::Level1>(1);
    Sent sent;
    sent.watch(*slot);
    h.ms(81000);
    EXPECT_EQ(hudTime(*l), "0:09");
    h.ms(9000);
    EXPECT_EQ(hudTime(*l), "0:00");
    EXPECT_EQ(sent.events, Lines{"pausebutton"});
    EXPECT_TRUE(l->get<pg::Node>("timerlose_pop_mc")->visible());
    EXPECT_FALSE(beefy(*l)->playing());
    // The level goes on for those two seconds: a full meter wins, unheard by the flow.
    l->meter()->addHealth(298);
    ASSERT_TRUE(holdBoy(*l));
    h.ms(1500);
    EXPECT_EQ(sent.events, (Lines{"pausebutton", "LevelWon"}));
    releaseBoy(*l);
    // 1500 and 499 ms make 1999, one short of the two seconds, so the loss must come with the next
    // millisecond and not before.
    h.ms(499);
    EXPECT_EQ(sent.events.size(), 2u);
    h.ms(1);
    EXPECT_EQ(sent.events, (Lines{"pausebutton", "LevelWon", "LevelLoose"}));
    // 90 seconds of countdown and the 2 seconds after it, on a clock that read 0 when the level
    // began.
    EXPECT_EQ(sent.at.back(), 92000);
    EXPECT_EQ(l->getIncompleteCause(), 1);
    EXPECT_FALSE(GenericLevel::timer1->running()) << "the finished level's play timer stops";
    h.ms(5000);
    EXPECT_EQ(hudTime(*l), "0:00");
    EXPECT_EQ(sent.events.size(), 3u);
}

TEST_F(Level, AFullMeterWinsAndStopsTheLevelsWork) {
    auto l = addLevelAlone<roguebeau::Level3>(3);
    Sent sent;
    sent.watch(*slot);
    // The meter stands at 298, so the signal on the third held frame fills it to 300. The level
    // sends its win on the frame after that, which is why three frames are still silent and the
    // fourth is not.
    l->meter()->addHealth(297);
    ASSERT_TRUE(holdBoy(*l));
    h.frames(3);
    EXPECT_TRUE(sent.events.empty());
    h.frames(1);
    EXPECT_EQ(sent.events, Lines{"LevelWon"});
    EXPECT_EQ(beefy(*l)->frame(), 1);
    EXPECT_FALSE(beefy(*l)->playing());
    EXPECT_FALSE(GenericLevel::timer1->running());
    EXPECT_FALSE(GenericLevel::levelTimeObj->running());
    // This field is static and outlives the level; the tutorial's Skip offer is tested with the
    // same value.
    EXPECT_EQ(roguebeau::Level3::shownext, 2);
    EXPECT_FALSE(l->girl) << "the controllers are released";
    releaseBoy(*l);
    ASSERT_TRUE(holdBoy(*l));
    // In a running level the release above would have put her back to "look_boy". The unchanged
    // label shows that neither the release nor the new press got through.
    h.frames(30);
    EXPECT_EQ(pair(*l)->label(), "kiss_boy") << "the frozen level takes no more input";
    EXPECT_EQ(sent.events, Lines{"LevelWon"});
}

TEST_F(Level, ACatchOnTheWinningFrameBreaksItsHeartAndItsLateReleaseDoesNothing) {
    auto l = addLevelAlone<roguebeau::Level1>(1);
    Sent sent;
    sent.watch(*slot);
    ASSERT_TRUE(holdBoy(*l));
    watchPhase(*l, "no_distraction1");
    // Filled after the watch phase has been entered under a running hold, so that the full meter
    // and the catch are met on the same frame. Filling it earlier would end the level before he
    // could catch her.
    l->meter()->addHealth(299);
    h.frames(1);
    EXPECT_EQ(sent.events, Lines{"LevelWon"});
    EXPECT_EQ(heart(*l, 1), 2);
    // Past the 200 ms of the release timer, which would otherwise show "look_boy" and hit2_mc.
    h.ms(300);
    EXPECT_EQ(pair(*l)->label(), "kiss_boy") << "the release timer fired after the girl was released";
    EXPECT_FALSE(pair(*l)->child("hit2_mc")->visible());
}

TEST_F(Level, LevelOnesSecondGirlJoinsHisShockOnlyForCatchesFromFrame250To445) {
    const struct {
        int from;
        const char* phase;
        bool shown;
    } cases[] = {{140, "no_distraction1", false}, {245, "no_distraction2", true}, {440, "no_distraction3", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        // A new level for each case makes each catch a first one, with no shock or broken heart
        // left from the case before.
        auto l = addLevelAlone<roguebeau::Level1>(1);
        // Starts short of the phase and lets the clip play into it, so the catch falls on a
        // natural frame of the timeline.
        beefy(*l)->playFrom(c.from);
        while (beefy(*l)->label() != c.phase) h.frames(1);
        h.frames(1);
        ASSERT_TRUE(holdBoy(*l));
        h.frames(1);
        ASSERT_EQ(beefy(*l)->label(), "shocked");
        EXPECT_EQ(beefy(*l)->child("girl2")->visible(), c.shown);
        releaseBoy(*l);
    }
}

TEST_F(Level, LeftTheStageItDoesNothingMore) {
    auto l = addLevelAlone<roguebeau::Level1>(1);
    Sent sent;
    // Watches the level itself, because once it is off the stage its events would no longer bubble
    // to the slot. The local pointer keeps it alive after the removal.
    sent.watch(*l);
    slot->removeChild(l.get());
    // Longer than the 92 seconds in which a level left alone would lose by time.
    h.ms(100000);
    EXPECT_TRUE(sent.events.empty());
    EXPECT_EQ(hudTime(*l), "1:30");
    EXPECT_FALSE(GenericLevel::timer1->running());
}

}  // namespace
