/*
 * Plays whole levels on a hand-driven clock and checks onlookers, scoring, catches, time-up,
 * pattern draws and level targets. Expected onlooker turns come from scheduleOfAFreshLoad(), which
 * repeats the game's random draws from the same seed; this holds just for a fresh load, hence
 * begin(seed). Where a test keeps its own score, it moves in 100 ms steps, adds a point when the
 * seconds change during a kiss, and then decides whether to press or release.
 */
#include <algorithm>

#include "smoochquest_fixture.hpp"
#include "onlooker_oracle.hpp"
#include "pg/base/log.hpp"

using Lines = std::vector<std::string>;

namespace {

struct Play : smq_test::GameFixture {
    long kissSounds() {
        const auto sounds = soundsStarted();
        return std::count(sounds.begin(), sounds.end(), "kiss_snd");
    }
};

}  // namespace

TEST_F(Play, OnlookersTakeTheirTurnsAsTheSeededDrawsSay) {
    for (std::uint64_t seed : {1u, 2u, 3u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        const auto expected = smq_test::scheduleOfAFreshLoad(seed, 118);
        begin(seed);
        std::vector<std::string> seen;
        for (int s = 0; s < 118; ++s) {
            // Samples in the middle of each second, away from the ticks where states change. With
            // a wait of 5, onlooker 1 is idle in samples 0 to 4, alert in 5 and 6, and looking in
            // 7 to 10.
            at(s * 1000.0 + 500);
            seen.push_back(onlookers());
        }
        EXPECT_EQ(seen, expected.states);
    }
}

TEST_F(Play, APointIsScoredAtEachTickWhileKissingAndTheBarLagsOneTick) {
    begin(5);   // every wait is at least 5 s, so the first four seconds are safe
    EXPECT_EQ(secondsLeft(), 120);
    EXPECT_EQ(kissBarFrame(), 1);
    at(200);
    ASSERT_TRUE(press());
    EXPECT_EQ(coupleState(), "kiss");
    EXPECT_EQ(soundsStarted().back(), "kiss_snd");
    struct Tick {
        double sampleMs;
        int secondsLeft, bar;
    };
    // Kissing over ticks 1 to 3; released at 3.5 s; a press and release between ticks 4 and 5.
    const Tick ticks[] = {{999, 120, 1}, {1000, 119, 1}, {2000, 118, 3}, {3000, 117, 6}, {4000, 116, 10},
                          {5000, 115, 10}, {6000, 114, 10}};
    for (const auto& t : ticks) {
        at(t.sampleMs);
        EXPECT_EQ(secondsLeft(), t.secondsLeft) << t.sampleMs;
        EXPECT_EQ(kissBarFrame(), t.bar) << t.sampleMs;
        if (t.sampleMs == 3000) {
            at(3500);
            // The kiss sound (0.9 s) ended long ago: the kiss goes on silently.
            EXPECT_EQ(kissSounds(), 1);
            EXPECT_EQ(coupleState(), "kiss");
            release();
            EXPECT_EQ(coupleState(), "idle");
        }
        if (t.sampleMs == 4000) {
            at(4200);
            ASSERT_TRUE(press());
            EXPECT_EQ(kissSounds(), 2) << "a new press starts it again";
            at(4800);
            release();
        }
    }
}

TEST_F(Play, ThreeCatchesTakeLivesThreeTwoOneAndLoseTwoSecondsAfterTheThird) {
    // Pattern 5 begins 2, 1, 3: each onlooker makes one of the catches.
    std::uint64_t seed = 1;
    while (smq_test::scheduleOfAFreshLoad(seed).pattern != 5) ++seed;
    begin(seed);
    const auto caughtSounds = [&] {
        int n = 0;
        // rfind with position 0 is a prefix test: it matches only names that begin with "caught_".
        for (const auto& s : soundsStarted()) n += s.rfind("caught_", 0) == 0;
        return n;
    };
    // Starting at 50 and stepping by 100 ms keeps the samples 50 ms behind each whole second,
    // which is what the subtraction for caughtAt relies on.
    at(50);
    ASSERT_TRUE(press());
    std::string catchers;
    for (int catchNo = 1; catchNo <= 3; ++catchNo) {
        SCOPED_TRACE(catchNo);
        const int soundsBefore = caughtSounds();
        while (!caughtShown() && h.now() - start < 115000000) h.ms(100);
        ASSERT_TRUE(caughtShown());
        const std::string who = onlookers();
        // Turns the place of the C into an onlooker number from 1 to 3. If there is none, the
        // result is 0 and the assertion after it stops the test.
        const int k = int(who.find('C')) + 1;
        ASSERT_GT(k, 0) << who;
        // Lives go from the right: catch 1 changes life 3, catch 2 life 2 and catch 3 life 1.
        EXPECT_EQ(lifeFrame(4 - catchNo), 2);
        EXPECT_EQ(coupleState(), "idle");
        const auto sounds = soundsStarted();
        catchers += std::to_string(k);
        if (k == 3) {
            EXPECT_EQ(caughtSounds(), soundsBefore);
        } else {
            EXPECT_EQ(caughtSounds(), soundsBefore + 1);
            EXPECT_EQ(sounds.back().substr(0, 9), k == 1 ? "caught_m_" : "caught_f_");
        }
        // Presses do nothing now; the seconds keep falling.
        release();
        const int left = secondsLeft();
        ASSERT_TRUE(press());
        EXPECT_EQ(coupleState(), "idle");
        release();
        const std::int64_t caughtAt = h.now() - 50000;   // catches come at whole seconds of play
        // Brackets the two-second pause: the popup is still up 1.95 s after the catch and is gone,
        // or the game lost, at 2.05 s.
        h.ms(1900);
        EXPECT_LT(secondsLeft(), left);
        EXPECT_EQ(screen(), "GameScreen");
        EXPECT_TRUE(caughtShown());
        h.ms(100);
        ASSERT_EQ(h.now() - caughtAt, 2050000);
        if (catchNo < 3) {
            EXPECT_FALSE(caughtShown());
            EXPECT_EQ(onlookers(), "...");
            // Starts the kiss that the next onlooker will catch; after the third catch there is no
            // play left to press in.
            ASSERT_TRUE(press());
        }
    }
    EXPECT_EQ(screen(), "GameOverScreen");
    EXPECT_EQ(clip("feedback_mc")->frameLabel(), "Out of Life");
    EXPECT_EQ(catchers, "213");
}

TEST_F(Play, ReachingTheTargetOnTheLastTickWinsAndTimeUpOtherwiseLoses) {
    // A seed whose last second has no look, so the winning kiss can be made then.
    std::uint64_t seed = 1;
    while (smq_test::scheduleOfAFreshLoad(seed).states[119].find('L') != std::string::npos) ++seed;
    for (bool lastKiss : {true, false}) {
        SCOPED_TRACE(lastKiss);
        begin(seed);
        int score = 0;
        bool kissing = false;
        int left = secondsLeft();
        while (secondsLeft() > 1) {
            h.ms(100);
            if (secondsLeft() != left) {
                left = secondsLeft();
                score += kissing;
            }
            // Holds the score at 29, one short of level 1's target of 30, so the last tick alone
            // decides. An alert counts as unsafe too, which ends the kiss before the look begins.
            const bool safe = onlookers() == "..." && score < 29;
            if (kissing && !safe) release();
            if (!kissing && safe) {
                ASSERT_TRUE(press());
            }
            kissing = safe;
        }
        ASSERT_EQ(score, 29);
        ASSERT_EQ(secondsLeft(), 1);
        if (lastKiss) {
            ASSERT_TRUE(press());
        }
        h.ms(1000);
        if (lastKiss) release();
        EXPECT_EQ(screen(), lastKiss ? "GameWinScreen" : "GameOverScreen");
        const auto log = take();
        EXPECT_EQ(log.back(), lastKiss ? "SMQ - Win Level 1" : "SMQ - Lose Level 1 |Properties=Out of time");
        // Counts every Lose line and not just the last entry, so a win that also reported a loss
        // would fail.
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("Lose") != std::string::npos; }),
                  lastKiss ? 0 : 1);
    }
}

TEST_F(Play, EveryPlayDrawsAnotherPatternAndStartsAfresh) {
    loadModule(9);
    openPlayScreen();
    std::vector<std::string> draws;
    const auto lastDraw = [] {
        auto lines = pg::log::recent();
        // Searches from the newest line back, since the log still holds the draws of earlier
        // plays.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind("pattern ", 0) == 0) return it->substr(8);
        return std::string();
    };
    for (int play = 0; play < 10; ++play) {
        SCOPED_TRACE(play);
        draws.push_back(lastDraw());
        EXPECT_EQ(secondsLeft(), 120);
        EXPECT_EQ(kissBarFrame(), 1);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(lifeFrame(k), 1);
        startPlay();
        // Odd plays lose by being caught and even ones by time, so starting afresh is checked
        // after both kinds of loss.
        playLevel(play % 2 ? Style::Reckless : Style::Idle);
        ASSERT_EQ(screen(), "GameOverScreen");
        ASSERT_TRUE(tap("playAgain_btn"));
        ASSERT_TRUE(tap("start_btn"));
    }
    // The eleventh draw, made by the screen opened after the tenth play; it gives that play a
    // successor to be compared with.
    draws.push_back(lastDraw());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // Pattern 0 must never come up, in line with the oracle, which draws again when it gets 0.
        EXPECT_NE(draws[i], "0");
        if (i) {
            EXPECT_NE(draws[i], draws[i - 1]);
        }
    }
}

TEST_F(Play, EachLevelIsWonAtItsTargetAndNotAPointBefore) {
    // A seed whose three levels leave enough idle seconds to reach every target.
    loadModule(1);
    openPlayScreen();
    for (int target : {30, 40, 50}) {
        SCOPED_TRACE(target);
        startPlay();
        int score = 0;
        bool kissing = false;
        int left = secondsLeft();
        while (true) {
            h.ms(100);
            if (screen() != "GameScreen") {
                // The winning tick replaces the screen, so it cannot be noticed through
                // secondsLeft(); the point of a kiss in progress is added here.
                score += kissing;
                break;
            }
            if (secondsLeft() != left) {
                left = secondsLeft();
                score += kissing;
            }
            ASSERT_LT(score, target) << "a point short of the target still plays on";
            const bool safe = onlookers() == "...";
            if (kissing && !safe) release();
            if (!kissing && safe) {
                ASSERT_TRUE(press());
            }
            kissing = safe;
        }
        // Lets go of the press still held from the winning kiss before the next level starts.
        if (kissing) release();
        ASSERT_EQ(screen(), "GameWinScreen");
        EXPECT_EQ(score, target);
        if (target == 50) break;
        ASSERT_TRUE(tap("next_btn"));
        ASSERT_TRUE(tap("start_btn"));
    }
}
