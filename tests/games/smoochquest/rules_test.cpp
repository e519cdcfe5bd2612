/*
 * Draws thousands of values from a seeded random source and checks the range and spread of the
 * onlookers' waits and patterns, so that every run sees the same draws.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/array_utils.hpp"
#include "harness.hpp"
#include "rules/game_variables.hpp"

using smoochquest::ArrayUtils;
using smoochquest::GameVariables;

TEST(Rules, WaitsBeforeAnAlertAreFiveToNineSecondsEachAsLikely) {
    pgtest::Harness h;
    pg::Domain::host().random().reseed(17);
    std::map<int, int> seen;
    // The upper bound is exclusive: 5000 draws over the five values 5 to 9 give about 1000 of
    // each.
    for (int i = 0; i < 5000; ++i) ++seen[ArrayUtils::randomIntInRange(5, 10)];
    ASSERT_EQ(seen.size(), 5u);
    for (auto [wait, n] : seen) {
        EXPECT_GE(wait, 5);
        EXPECT_LE(wait, 9);
        EXPECT_NEAR(n, 1000, 150) << wait;
    }
}

TEST(Rules, PatternDrawsAreNeverZeroNorTheLastOneAndOtherwiseEvenlySpread) {
    pgtest::Harness h;
    pg::Domain::host().random().reseed(5);
    std::map<std::uint32_t, int> seen;
    std::uint32_t last = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::uint32_t n = GameVariables::currentObstaclePattern();
        // Since last starts at 0, the first draw is checked against zero and later ones against
        // their predecessor.
        EXPECT_NE(n, last);
        ++seen[n];
        last = n;
    }
    ASSERT_EQ(seen.size(), 6u);
    for (auto [pattern, n] : seen) {
        EXPECT_GE(pattern, 1u);
        EXPECT_LE(pattern, 6u);
        EXPECT_NEAR(n, 500, 90) << pattern;
    }
}
