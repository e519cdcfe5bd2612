#include "kit/star_rating.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
    double score, target;
    int kit, cupidcamWin;
};

TEST(StarRatingTest, KitAndCupidcamRulesRateScoresAgainstTargets) {
    const Case cases[] = {
        // the kit rule's bounds; Cupidcam's screen gives 2, 4 or 6
        {32, 100, 1, 2},   {33, 100, 2, 2},   {49, 100, 2, 2},   {50, 100, 2, 4},   {65, 100, 2, 4},
        {66, 100, 3, 4},   {74, 100, 3, 4},   {75, 100, 3, 6},   {79, 100, 3, 6},   {80, 100, 4, 6},
        {98, 100, 4, 6},   {99, 100, 5, 6},   {100, 100, 6, 6},  {150, 100, 6, 6},
        // a positive score earns something, nothing else does
        {1, 100, 1, 2},    {0, 100, 0, 0},    {-5, 100, 0, 0},
        // target 0: an infinite quotient rates full, 0/0 is not a number
        {5, 0, 6, 6},      {0, 0, 0, 0},      {-5, 0, 0, 0},
        // values that are not numbers never become integers
        {kNaN, 100, 0, 0}, {100, kNaN, 0, 0}, {kInf, 100, 6, 6}, {-kInf, 100, 0, 0}, {1e308, 1e-308, 6, 6},
        // game Meetmuse's targets against a score of 1500
        {1500, 1000, 6, 6}, {1500, 4920, 1, 2}, {1500, 6510, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " against " << c.target);
        EXPECT_EQ(kit::starRating(c.score, c.target), c.kit);
        EXPECT_EQ(kit::starRating(c.score, c.target, kit::kCupidcamLevelWinRule), c.cupidcamWin);
    }
}

}  // namespace
