// Level 1 on its own: the meter, catches and their timing, the distraction cycle, the recovery
// after a catch, and the hint panel.
#include "frisktide_fixture.hpp"

using fkt_test::Lines;

namespace {

// Sets Level 1 alone on the stage and plays it through pointer presses, frames and clock time,
// while a recorder notes four events it sends towards the host. Tests of play call startPlay
// first, as the first hint press starts the countdown and the scene; some also write the level's
// fields to reach a late state without playing up to it.
struct Beach : fkt_test::Fixture {
    std::shared_ptr<frisktide::Level1> l;
    pgtest::Recorder events;

    void SetUp() override {
        l = addAlone<frisktide::Level1>();
        // Watched on the slot, so entries read "NAME@slot". The tests that add the level a second
        // time do not read the events.
        for (auto e : {"LevelWon", "LevelLoose", "pausebutton", "Hide Pause Btn"}) events.watch(*slot, e);
    }
    std::shared_ptr<pg::Node> boy() { return part("flirtBoy_mc.boy"); }
    std::shared_ptr<pg::Clip> boyfriend() { return partClip("beachBoy_mc"); }
    bool hold() { return h.press(*boy()); }
    void releaseOnBoy() { h.release(*boy()); }
    void releaseElsewhere() { h.releaseAt(700, 150); }   // the sky: the level itself
    // The button stays down: leaving the boy ends the hold and clears its frame count, while
    // releaseElsewhere keeps the count.
    void leaveBoy() { h.moveTo(700, 150); }
    void startPlay() {
        ASSERT_TRUE(tapPart("hint_mc"));
        h.moveTo(1000, 740);   // away from the hide zone
    }
    bool armed(const std::string& path) {
        auto n = part(path);
        // Listener and hand cursor must both be there; a missing part counts as not armed.
        return n && n->isListening(pg::events::tap) && n->handCursor();
    }
    // Runs frames until `done` holds (at most `limit` frames); how many it took, or -1.
    int framesUntil(const std::function<bool()>& done, int limit = 900) {
        // A frame is run before each check, so the result is at least 1 even when the condition
        // already held, and `> 0` in the tests means it was met in time.
        for (int i = 1; i <= limit; ++i) {
            h.frames(1);
            if (done()) return i;
        }
        return -1;
    }
    // His "stopAngry" ended the level's watch after a catch.
    int untilCalm() { return framesUntil([this] { return !l->watchingAnger(); }); }
    int untilPanel(const std::string& label) { return framesUntil([this, label] { return panel() == label; }); }
    void catchOnce() {
        // Sets the state in which he sees the pair instead of waiting for his look. The catch is
        // made by the frame, not by the press, hence the one frame before the label is read.
        l->canKiss = false;
        ASSERT_TRUE(hold());
        h.frames(1);
        ASSERT_EQ(boyfriend()->label(), "angry");
    }
    std::string panel() { return partClip("panel_mc")->frameLabel(); }
};

TEST_F(Beach, NothingPlaysBeforeTheFirstHintPress) {
    h.ms(30000);
    EXPECT_EQ(timerText(*l), "120");
    EXPECT_FALSE(l->isTimerStart);
    ASSERT_TRUE(hold());
    h.frames(30);
    EXPECT_FALSE(l->holding());
    EXPECT_EQ(l->barCount, 0);
    EXPECT_FALSE(armed("loation_mc"));
    EXPECT_EQ(boyfriend()->frame(), 1);
    releaseOnBoy();
    h.press(*part("question_mc"));
    EXPECT_TRUE(part("info_mc")->visible());
    h.release(*part("question_mc"));
    EXPECT_FALSE(part("info_mc")->visible());
}

TEST_F(Beach, TheMeterStepsEvery22FramesHeldAndAReleaseElsewhereKeepsTheCount) {
    startPlay();
    ASSERT_TRUE(hold());
    h.frames(21);
    EXPECT_EQ(l->barCount, 0);
    h.frames(1);
    EXPECT_EQ(l->barCount, 1);
    EXPECT_EQ(l->barMc->frame(), 1);
    h.frames(21);
    releaseElsewhere();
    // `slow` counts the held frames since the last step. 44 frames would be two steps; at 43 the
    // count stands at 21, and the release away from the boy keeps it.
    EXPECT_EQ(l->slow, 21);
    ASSERT_TRUE(hold());
    h.frames(1);
    EXPECT_EQ(l->barCount, 2) << "the kept 21 frames and one more make a step";
    h.frames(10);
    leaveBoy();
    // Moving off him with the button down drops the 10 frames gathered since step 2.
    EXPECT_EQ(l->slow, 0);
    EXPECT_FALSE(l->holding());
    EXPECT_EQ(partClip("girlBeach_mc")->frame(), 1);
}

// A press the app's deactivation (or a cover, or a dialog) takes away is a finger off the boy: the
// hold does not run on unseen.
TEST_F(Beach, APressTakenAwayEndsTheHold) {
    startPlay();
    ASSERT_TRUE(hold());
    h.frames(5);
    pg::App::get().deactivate();
    pg::App::get().activate();
    EXPECT_FALSE(l->holding());
    EXPECT_EQ(l->slow, 0);
    h.frames(30);
    EXPECT_EQ(l->barCount, 0);
}

TEST_F(Beach, TheFirstLookComes133FramesAfterTheFirstHintPressAndCatchesAHold) {
    startPlay();
    ASSERT_TRUE(hold());
    h.frames(132);
    EXPECT_TRUE(l->holding());
    EXPECT_FALSE(part("hintvisible")->visible());
    // 132 frames held at 22 a step make exactly 6; the look comes on the next frame.
    EXPECT_EQ(l->barCount, 6);
    h.frames(1);
    EXPECT_EQ(boyfriend()->label(), "angry");
    EXPECT_FALSE(l->holding());
    EXPECT_EQ(l->forlevelose, 1);
    EXPECT_EQ(l->getStars(), 2);
    EXPECT_EQ(partClip("_heart.heart_meter_1")->frame(), 2);
    EXPECT_EQ(partClip("busted")->frame(), 2);
    EXPECT_EQ(partClip("flirtBoy_mc")->frameLabel(), "angry");
    EXPECT_EQ(l->barCount, 6) << "a catch leaves the meter";
    EXPECT_TRUE(countdownRuns()) << "the countdown runs on through the first catches";
    EXPECT_EQ(events.take(), Lines{});

    // After "stopAngry" (stage 0, first catch) he plays his watch loop again from frame 2.
    ASSERT_GT(untilCalm(), 0);
    // He is back at frame 2 and not 1, so the next look is 132 frames away where the first was
    // 133.
    EXPECT_EQ(boyfriend()->frame(), 2);
    h.frames(131);
    EXPECT_FALSE(part("hintvisible")->visible());
    h.frames(1);
    EXPECT_TRUE(part("hintvisible")->visible()) << "the sign shows exactly while he looks";
    ASSERT_TRUE(hold());
    EXPECT_EQ(l->forlevelose, 1);
    h.frames(1);
    EXPECT_EQ(l->forlevelose, 2) << "a press while he looks is caught on the next frame";
    EXPECT_FALSE(part("hintvisible")->visible());
}

TEST_F(Beach, TheThirdCatchLosesTwoSecondsAfterHisAngerEnds) {
    startPlay();
    for (int i = 0; i < 2; ++i) {
        catchOnce();
        ASSERT_GT(untilCalm(), 0);
    }
    // One step short of a win, to show that the catch neither adds to the meter nor takes from it.
    l->barCount = 99;
    catchOnce();
    // take() empties the record, so each later check sees only what was sent since.
    EXPECT_EQ(events.take(), Lines{"pausebutton@slot"}) << "at once";
    EXPECT_FALSE(countdownRuns());
    EXPECT_TRUE(part("lose_pop_mc")->visible());
    EXPECT_EQ(l->getIncompleteCause(), 2u);
    EXPECT_EQ(l->getStars(), 1);
    EXPECT_EQ(l->barCount, 99);
    EXPECT_FALSE(armed("loation_mc"));
    // untilCalm stops on the very frame his anger ends, which is where the two seconds start; the
    // 1999 and 1 ms below rely on that.
    ASSERT_GT(untilCalm(), 0);
    EXPECT_FALSE(boyfriend()->playing()) << "the scene freezes";
    h.ms(1999);
    EXPECT_EQ(events.take(), Lines{});
    h.ms(1);
    EXPECT_EQ(events.take(), Lines{"LevelLoose@slot"});
}

TEST_F(Beach, AFullMeterWinsAndStopsTheCountdown) {
    startPlay();
    l->barCount = 99;
    ASSERT_TRUE(hold());
    // One step from 99 fills the meter at 100, and a step without a distraction takes 22 frames.
    h.frames(22);
    EXPECT_EQ(events.take(), Lines{"LevelWon@slot"});
    EXPECT_FALSE(countdownRuns());
    EXPECT_FALSE(l->firstClick);
    EXPECT_FALSE(l->holding());
    EXPECT_FALSE(boy()->isListening(pg::events::press));
    EXPECT_EQ(partClip("girlBeach_mc")->frame(), 1);
    EXPECT_FALSE(partClip("girlBeach_mc")->playing());
}

TEST_F(Beach, TimeOverEndsAHoldAndLosesWithCauseOne) {
    startPlay();
    // 119 of the 120 seconds are gone, so the hold below is under way when the countdown ends.
    h.ms(119000);
    EXPECT_EQ(timerText(*l), "1");
    ASSERT_TRUE(hold());
    const int steps = l->barCount;
    h.ms(1000);
    EXPECT_EQ(timerText(*l), "0");
    EXPECT_EQ(events.take(), Lines{"Hide Pause Btn@slot"});
    EXPECT_FALSE(l->holding());
    EXPECT_TRUE(part("timerlose_pop_mc")->visible());
    // A live hold would add at least one step in 30 frames, as a normal step takes 22.
    h.frames(30);
    EXPECT_EQ(l->barCount, steps);
    h.ms(2000);
    EXPECT_EQ(events.take(), Lines{"LevelLoose@slot"});
    EXPECT_EQ(l->getIncompleteCause(), 1u);
}

TEST_F(Beach, TheDistractionCycleFillsFastAndComesRound) {
    startPlay();
    EXPECT_EQ(panel(), "loation");
    ASSERT_TRUE(tapPart("loation_mc"));
    EXPECT_FALSE(armed("loation_mc"));
    // The lotion has to be tapped first; that tap arms him, and this one starts the massage.
    ASSERT_TRUE(tapPart("beachBoy_mc"));
    EXPECT_EQ(boyfriend()->label(), "massageStart");
    EXPECT_EQ(panel(), "loationHint");
    EXPECT_FALSE(part("massage_mc")->visible());
    EXPECT_TRUE(l->FillingSpeed);
    ASSERT_TRUE(hold());
    // 40 frames at 4 a step give 10; at the normal 22 they would give 1.
    h.frames(40);
    EXPECT_EQ(l->barCount, 10) << "a step every 4 frames while he is busy";
    releaseOnBoy();

    ASSERT_GT(untilPanel("vollyball"), 0);
    EXPECT_EQ(boyfriend()->label(), "towardGirl");
    EXPECT_EQ(panel(), "vollyball");
    EXPECT_TRUE(part("massage_mc")->visible());
    EXPECT_FALSE(l->FillingSpeed);
    ASSERT_TRUE(tapPart("ballBoy_mc.boy"));
    ASSERT_TRUE(tapPart("beachBoy_mc"));
    EXPECT_EQ(boyfriend()->label(), "ballHitStart");
    EXPECT_EQ(partClip("ballBoy_mc")->frameLabel(), "static");
    EXPECT_EQ(panel(), "vollyballHint");

    ASSERT_GT(untilPanel("colddrink"), 0);
    EXPECT_FALSE(l->canKiss) << "he sees the pair from the end of the ball hit";
    EXPECT_EQ(panel(), "colddrink");
    // The order turns round for the drink: he is tapped first and the drink second, unlike with
    // the lotion and the ball.
    ASSERT_TRUE(tapPart("beachBoy_mc"));
    ASSERT_TRUE(tapPart("coldDrink_mc"));
    // The drink takes his eyes off the pair; before these taps a hold would have been caught.
    EXPECT_TRUE(l->canKiss);
    EXPECT_EQ(boyfriend()->label(), "coldDrinkStart");
    EXPECT_EQ(panel(), "colddrinkHint");

    ASSERT_GT(untilPanel("loation"), 0);
    EXPECT_EQ(l->boyCounter, 0);
    EXPECT_EQ(panel(), "loation");
    EXPECT_TRUE(armed("loation_mc")) << "a new cycle from the lotion";
    EXPECT_EQ(boyfriend()->label(), "towardGirl");

    // From now on a release on the boy counts as leaving him.
    ASSERT_TRUE(hold());
    h.frames(5);
    releaseOnBoy();
    EXPECT_EQ(l->slow, 0);
}

// The hint asks for a tap on the volleyball players: a tap on either of them sends the ball.
TEST_F(Beach, EitherVolleyballPlayerTakesTheTapTheHintAsksFor) {
    // The players pictured in the volleyball scene.
    auto players = [this] {
        std::vector<std::shared_ptr<pg::Clip>> out;
        // A std::function, so that it can call itself through the captured reference. It goes into
        // other containers but not into a player once found.
        std::function<void(const pg::Container&)> walk = [&](const pg::Container& c) {
            for (const auto& k : c.children()) {
                auto clip = std::dynamic_pointer_cast<pg::Clip>(k);
                if (clip && clip->symbolDef() && clip->symbolDef()->name == "VolleyPlayer") out.push_back(clip);
                else if (auto inner = std::dynamic_pointer_cast<pg::Container>(k)) walk(*inner);
            }
        };
        walk(*partClip("ballBoy_mc"));
        return out;
    };
    const auto count = players().size();
    ASSERT_EQ(count, 2u);
    for (std::size_t k = 0; k < count; ++k) {
        SCOPED_TRACE(k);
        // Each round needs a fresh level, as the first tap uses up the ball. players() then looks
        // the clips up again, because the new level has its own.
        l = addAlone<frisktide::Level1>();
        startPlay();
        ASSERT_TRUE(tapPart("loation_mc"));
        ASSERT_TRUE(tapPart("beachBoy_mc"));
        ASSERT_GT(untilPanel("vollyball"), 0);
        const pg::Point at = h.pointOn(*players()[k]);
        // Pressed by position, so hit testing decides which node gets the tap, as it would for a
        // real pointer.
        h.pressAt(at.x, at.y);
        h.releaseAt(at.x, at.y);
        EXPECT_TRUE(armed("beachBoy_mc")) << "the boyfriend waits for the ball";
        EXPECT_FALSE(armed("ballBoy_mc.boy"));
    }
}

// A catch during a distraction, or after its first tap, counts that distraction as done.
TEST_F(Beach, RecoveryAfterACatchGoesOnWithTheNextDistraction) {
    // `reach` plays up to the catch and `boyCounter` is the level's step at that moment. Example:
    // with the massage begun the counter is 1, so after the catch the volleyball is armed, not the
    // lotion again.
    struct Case {
        int boyCounter;
        std::function<void(Beach&)> reach;
        std::string panel;
        const char* armedNext;
    };
    const Case cases[] = {
        {0, [](Beach&) {}, "loation", "loation_mc"},
        {1, [](Beach& b) { b.tapPart("loation_mc"); b.tapPart("beachBoy_mc"); }, "vollyball", "ballBoy_mc.boy"},
        {2, [](Beach& b) {
             b.tapPart("loation_mc"); b.tapPart("beachBoy_mc"); b.untilPanel("vollyball");
             b.tapPart("ballBoy_mc.boy"); b.tapPart("beachBoy_mc");
         }, "colddrink", "beachBoy_mc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boyCounter);
        l = addAlone<frisktide::Level1>();
        startPlay();
        c.reach(*this);
        ASSERT_EQ(l->boyCounter, c.boyCounter);
        catchOnce();
        ASSERT_GT(untilCalm(), 0);
        EXPECT_EQ(panel(), c.panel);
        EXPECT_TRUE(armed(c.armedNext));
        EXPECT_TRUE(boy()->isListening(pg::events::press)) << "the boy is armed again";
        EXPECT_TRUE(part("massage_mc")->visible());
    }
}

// While he is still angry after a catch, a distraction tap would send him off his angry
// sequence for good; such taps wait until he has calmed down.
TEST_F(Beach, DistractionTapsWaitUntilHisAngerEnds) {
    startPlay();
    catchOnce();
    ASSERT_TRUE(armed("loation_mc"));
    ASSERT_TRUE(tapPart("loation_mc"));
    // The tap landed, but the lotion is still armed and he is not: it was dropped, not stored for
    // later.
    EXPECT_TRUE(armed("loation_mc"));
    EXPECT_FALSE(armed("beachBoy_mc"));
    ASSERT_GT(untilCalm(), 0);
    ASSERT_TRUE(tapPart("loation_mc"));
    ASSERT_TRUE(tapPart("beachBoy_mc"));
    EXPECT_EQ(boyfriend()->label(), "massageStart");
    h.frames(2);
    EXPECT_TRUE(l->FillingSpeed);
}

TEST_F(Beach, TheHintPanelHidesAfterItsDelaysOrWhenThePointerTouchesTheZone) {
    auto p = part("panel_mc");
    auto hint = part("hint_mc");
    ASSERT_TRUE(h.press(*hint));
    EXPECT_TRUE(p->visible());
    h.release(*hint);
    h.moveTo(1000, 740);
    h.ms(2999);
    EXPECT_TRUE(p->visible());
    h.ms(1);
    EXPECT_FALSE(p->visible());

    ASSERT_TRUE(h.press(*hint));
    h.release(*hint);
    ASSERT_TRUE(tapPart("panel_mc.btn_on"));
    EXPECT_EQ(partClip("panel_mc.btn_on")->frame(), 2);
    EXPECT_EQ(partClip("panel_mc.txt")->frame(), 2);
    h.moveTo(1000, 740);
    // Tapping the switch sets 5000 ms instead. With the release's 3000 still pending, the panel
    // would be gone by now.
    h.ms(4999);
    EXPECT_TRUE(p->visible()) << "the switch's own delay replaced the release's";
    h.ms(1);
    EXPECT_FALSE(p->visible());

    // The pointer clip on the hide zone: at once, with the switch put back to off; the choice is
    // kept for the next showing.
    ASSERT_TRUE(h.press(*hint));
    h.release(*hint);
    h.moveTo(1000, 740);
    // The zone is tested on a frame, not on the move, so a frame must pass after each moveTo. This
    // first one is a control with the pointer away from the zone.
    h.frames(1);
    EXPECT_TRUE(p->visible());
    auto zone = part("visibleHit");
    auto at = h.pointOn(*zone);
    h.moveTo(at.x, at.y);
    h.frames(1);
    EXPECT_FALSE(p->visible());
    EXPECT_EQ(partClip("panel_mc.btn_on")->frame(), 1);
    EXPECT_EQ(partClip("panel_mc.txt")->frame(), 1);
    // Only the pictures went back to off; the stored choice stays on and sets the text again at
    // the next press.
    EXPECT_TRUE(l->hintPanel().isHintOn());
    // The delays above add up to 8000 ms, so the count is 8 by now and a restart would show as 0.
    const int count = countdownCount();
    ASSERT_TRUE(h.press(*hint));
    EXPECT_EQ(partClip("panel_mc.txt")->frame(), 2);
    EXPECT_TRUE(countdownRuns());
    EXPECT_EQ(countdownCount(), count) << "a later press does not restart the countdown";

    // Back on the zone after that showing: hidden and put back to off again.
    h.release(*hint);
    h.moveTo(at.x, at.y);
    h.frames(1);
    EXPECT_FALSE(p->visible());
    EXPECT_EQ(partClip("panel_mc.btn_on")->frame(), 1);
    EXPECT_EQ(partClip("panel_mc.txt")->frame(), 1);
}

TEST_F(Beach, PauseAndResumeFreezeTheSceneAndItsCountdown) {
    l->pauseGame();
    // A resume restarts the countdown only if play had begun; otherwise time would run before the
    // first hint press.
    l->resumeGame();
    EXPECT_FALSE(countdownRuns()) << "before the first hint press the countdown stays unstarted";
    h.frames(1);
    EXPECT_EQ(boyfriend()->frame(), 2) << "... but the boyfriend starts his loop";
    startPlay();
    catchOnce();
    h.frames(3);
    l->pauseGame();
    EXPECT_FALSE(countdownRuns());
    const int f = boyfriend()->frame();
    h.frames(10);
    EXPECT_EQ(boyfriend()->frame(), f);
    // This star is a clip of its own deep inside his figure, so the pause has to reach it too.
    EXPECT_FALSE(partClip("beachBoy_mc.massage.angryman.head.star.star3.inerstar")->playing());
    l->resumeGame();
    EXPECT_TRUE(countdownRuns());
    h.frames(1);
    EXPECT_EQ(boyfriend()->frame(), f + 1);
}

}  // namespace
