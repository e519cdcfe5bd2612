/*
 * Checks that equal seeds replay equal draws and that draws fill their ranges without leaving
 * them.
 */
#include "pg/base/random.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> draws(pg::Random& r, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

TEST(Random, AReseedReplaysTheSameDrawsAndOtherSeedsDiffer) {
    pg::Random a(42), b(43);
    auto first = draws(a, 50);
    EXPECT_NE(first, draws(b, 50));
    a.reseed(42);
    EXPECT_EQ(first, draws(a, 50));
    pg::Random zero(0), fallback;
    EXPECT_EQ(draws(zero, 5), draws(fallback, 5)) << "seed 0 takes the default seed";
}

TEST(Random, DrawsStayInTheirRangesAndCoverThem) {
    pg::Random r(7);
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 6000; ++i) {
        double x = r.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        auto k = r.below(6);
        ASSERT_LT(k, 6u);
        ++seen[k];
    }
    // 6000 draws over 6 values average 1000 each, so 800 allows for chance yet catches a neglected
    // value; the fixed seed keeps the result repeatable.
    for (int count : seen) EXPECT_GT(count, 800);
    // No unsigned value is below 0, so an empty range yields 0.
    EXPECT_EQ(r.below(0), 0u);
    EXPECT_EQ(r.below(1), 0u);
}

}  // namespace
