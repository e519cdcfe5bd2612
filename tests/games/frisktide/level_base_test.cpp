// The level base: the countdown's display and end, and the score of a won level.
#include "frisktide_fixture.hpp"

namespace {
struct LevelBase : fkt_test::Fixture {};

TEST_F(LevelBase, TheCountdownReadsDownOneASecondThenZeroAndEnds) {
    auto l = addAlone<frisktide::Level2>();
    ASSERT_TRUE(tapPart("hint_mc"));
    // The pointer leaves the hint button before the clock is read, so the countdown is measured
    // with nothing hovered or held.
    h.moveTo(1000, 740);
    EXPECT_EQ(timerText(*l), "120");
    h.ms(999);
    EXPECT_EQ(timerText(*l), "120");
    h.ms(1);
    EXPECT_EQ(timerText(*l), "119");
    // One second has gone by, so 118 more take the display from 119 to 1.
    h.ms(118000);
    EXPECT_EQ(timerText(*l), "1");
    EXPECT_FALSE(l->isTimerOver);
    h.ms(1000);
    EXPECT_EQ(timerText(*l), "0");
    EXPECT_TRUE(l->isTimerOver);
    EXPECT_EQ(l->timerem, 0);
    EXPECT_FALSE(countdownRuns());
    h.ms(5000);
    // Five further seconds leave the count at 120, one per second of the countdown, so reaching
    // zero really stops the ticking and not just the text.
    EXPECT_EQ(countdownCount(), 120);
}

// The score counts from 300 seconds, not from the countdown's 120.
TEST_F(LevelBase, TheScoreOfAWonLevel) {
    struct Case {
        int level, ticks, score;
    };
    // The seconds left of 300 are worth 10 points each times the level: (300 - 45) * 10 * 2 =
    // 5100, (300 - 45) * 10 = 2550, and 300 * 10 = 3000 with no tick gone.
    for (const Case c : {Case{2, 45, 5100}, Case{1, 45, 2550}, Case{1, 0, 3000}}) {
        SCOPED_TRACE(c.level);
        std::shared_ptr<frisktide::MainLevel> l;
        if (c.level == 1)
            l = addAlone<frisktide::Level1>();
        else
            l = addAlone<frisktide::Level2>();
        frisktide::GameCore::currentlevel = c.level;
        ASSERT_TRUE(tapPart("hint_mc"));
        h.ms(c.ticks * 1000.0);
        EXPECT_EQ(l->getScore(), c.score);
    }
}

}  // namespace
