/*
 * Checks the scoring arithmetic on plain numbers, without a stage or a running game.
 */
#include <gtest/gtest.h>

#include "scene/shot_score.hpp"

namespace {

TEST(ShotScore, FollowsTheRoundedDistanceScale) {
    struct Case {
        double r;
        int score;
    };
    // Points fall to 0 at a distance of 100, then climb again to 100 at 200 and stay there.
    const Case cases[] = {
        {0, 100}, {10, 90}, {50, 50}, {50.6, 50}, {50.7, 49}, {75, 25}, {100, 0},
        {120, 20}, {149.4, 50}, {150, 50}, {200, 100}, {350, 100},
    };
    for (const auto& c : cases) EXPECT_EQ(snoopwell::shotScore(c.r), c.score) << "r = " << c.r;
}

TEST(ShotScore, GoodFromFiftyOn) {
    EXPECT_GE(snoopwell::shotScore(50.6), snoopwell::kGoodShot);
    EXPECT_LT(snoopwell::shotScore(50.7), snoopwell::kGoodShot);
}

TEST(ShotScore, AimPointLiesInsideTheViewfinder) {
    EXPECT_DOUBLE_EQ(snoopwell::aimDistance(0, 0, 100, 73.5), 0);
    // The aim point is (10 + 100, 20 + 73.5) = (110, 93.5).
    EXPECT_DOUBLE_EQ(snoopwell::aimDistance(10, 20, 140, 133.5), 50);   // 30, 40 from the aim point
}

TEST(TutorialValue, GoodOnlyWithinFiftyOfTheTarget) {
    struct Case {
        double r;
        bool good;
    };
    // Exactly 50 fails here, although it is still a good shot in a scene; a negative distance
    // fails too.
    const Case cases[] = {{0, true}, {49.9, true}, {50, false}, {80, false}, {-1.5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(snoopwell::tutorialGood(snoopwell::tutorialValue(c.r)), c.good) << "r = " << c.r;
}

}  // namespace
