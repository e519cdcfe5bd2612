// The camera level's numbers: photo points, the target formula, the camera's limits, which
// presses take a photo, the tutorial's drop zone, the verdict and the countdown's text.
#include <gtest/gtest.h>

#include <cmath>

#include "level/camera_rules.hpp"
#include "level/clock_text.hpp"

namespace {

using namespace cupidcam;

// Checks the level's rules on plain numbers, without a stage or a running game, so a failure here
// points to the arithmetic and not to the clips. The rules follow a photo's course: limits hold
// the camera, the places of pointer and camera decide whether a press counts, the offset from the
// target gives points, and the number of good photos gives the verdict. Most tables put values on
// a border and just beside it.
TEST(CupidcamRules, PhotoPointsByOffsetFromTheTarget) {
    struct Case {
        double dx, dy;
        int points;
    };
    // The offset loses its fraction, each axis gives the share left of 100 or 75, and their
    // product is cut to a multiple of ten. For (60, 40) that is 0.4 x 35/75 = 0.187, so 180. An
    // offset of 99.9 counts as 99 and still earns 10.
    const Case cases[] = {
        {0, 0, 1000},    {30, 0, 700},    {-30, 0, 700},   {0, 15, 800},   {0, -15, 800},
        {50, 30, 300},   {60, 37, 200},   {60, 40, 180},   {99, 0, 10},    {99.9, 0, 10},
        {100, 0, 0},     {0, 75, 0},      {-100, 0, 0},    {0, -74.5, 10}, {150, 100, 0},  // both negative shares
        {0.9, 0.9, 1000}, {10.5, 7.5, 810},
    };
    const pg::Point target{400, 300};
    for (const auto& c : cases)
        EXPECT_EQ(rules::photoPoints({target.x + c.dx, target.y + c.dy}, target), c.points) << c.dx << ", " << c.dy;
    EXPECT_EQ(rules::photoPoints({400, 300}, rules::kNoTarget), 0) << "a scene without a target scores nothing";
    // A NaN coordinate must end as zero points, since converting NaN to an integer is undefined.
    EXPECT_EQ(rules::photoPoints({std::nan(""), 300}, {400, 300}), 0);
}

TEST(CupidcamRules, AGoodPhotoIsAboveTwoHundredPoints) {
    // Exactly 200 is not enough. Points come in tens, so 210 is the lowest good score.
    EXPECT_FALSE(rules::isGood(200));
    EXPECT_TRUE(rules::isGood(210));
    EXPECT_FALSE(rules::isGood(0));
}

TEST(CupidcamRules, TheTargetPointUsesTheSceneScaleOfTheLevel) {
    // Holder at (5, 7), scene clip at (10, 45), marker at (100, 50) inside the scene.
    for (int level : {1, 2, 4}) {
        // The scene is scaled by 1.4 in these levels: 100 becomes 140 and 50 becomes 70.
        pg::Point t = rules::targetPoint({5, 7}, {10, 45}, {100, 50}, level);
        EXPECT_DOUBLE_EQ(t.x, 5 + 10 + 140) << level;
        EXPECT_DOUBLE_EQ(t.y, 7 + 45 + 70) << level;
    }
    // Level 3 uses no scaling: 5 + 10 + 100 = 115 and 7 + 45 + 50 = 102.
    pg::Point t3 = rules::targetPoint({5, 7}, {10, 45}, {100, 50}, 3);
    EXPECT_DOUBLE_EQ(t3.x, 115);
    EXPECT_DOUBLE_EQ(t3.y, 102);
}

TEST(CupidcamRules, TouchingALimitPutsTheCameraOnItAndEndsTheDrag) {
    struct Case {
        pg::Point in, out;
        bool hit;
    };
    // Standing exactly on a limit is no hit; only a place beyond it is. Each axis is corrected by
    // itself, so (900, 300) keeps its y.
    const Case cases[] = {
        {{500, 300}, {500, 300}, false}, {{111, 70}, {111, 70}, false}, {{879, 587}, {879, 587}, false},
        {{110.9, 300}, {111, 300}, true}, {{900, 300}, {879, 300}, true}, {{500, 20}, {500, 70}, true},
        {{500, 600}, {500, 587}, true},   {{0, 0}, {111, 70}, true},      {{1000, 700}, {879, 587}, true},
    };
    for (const auto& c : cases) {
        auto k = rules::keepInLimits(c.in);
        EXPECT_EQ(k.at, c.out) << c.in.x << ", " << c.in.y;
        EXPECT_EQ(k.hitLimit, c.hit) << c.in.x << ", " << c.in.y;
    }
}

TEST(CupidcamRules, WhichPressesAndPlacesTakeAPhoto) {
    // The pointer strictly inside x 95-905, y 75-575.
    EXPECT_TRUE(rules::insidePointerLimits({95.1, 75.1}));
    EXPECT_TRUE(rules::insidePointerLimits({904.9, 574.9}));
    // One point on each edge with the other coordinate well inside, so each refusal belongs to a
    // single edge.
    for (pg::Point p : {pg::Point{95, 300}, {905, 300}, {500, 75}, {500, 575}})
        EXPECT_FALSE(rules::insidePointerLimits(p)) << p.x << ", " << p.y;
    // The camera: not on its bottom limit, not exactly in its top-left corner.
    EXPECT_TRUE(rules::photoAllowed({500, 300}));
    // One unit away from the corner on either axis is enough to allow the photo.
    EXPECT_TRUE(rules::photoAllowed({111, 71}));
    EXPECT_TRUE(rules::photoAllowed({112, 70}));
    EXPECT_FALSE(rules::photoAllowed({111, 70}));
    EXPECT_FALSE(rules::photoAllowed({500, 587}));
}

TEST(CupidcamRules, TheDropZoneIncludesItsEdges) {
    // Both corners belong to the zone; 451 and 330.5 are just outside.
    EXPECT_TRUE(rules::inDropZone({380, 280}));
    EXPECT_TRUE(rules::inDropZone({450, 330}));
    EXPECT_FALSE(rules::inDropZone({451, 330}));
    EXPECT_FALSE(rules::inDropZone({450, 330.5}));
    EXPECT_FALSE(rules::inDropZone({379, 300}));
}

TEST(CupidcamRules, TheVerdictOfEachLevel) {
    struct Case {
        int level, correct, taken;
        bool won;
    };
    // Levels 1 and 3 need two good photos, 2 and 4 need four. The number taken does not rescue a
    // level, and the unknown levels 0 and 5 are lost even with four of four.
    const Case cases[] = {
        {1, 2, 2, true},  {1, 2, 4, true},  {1, 1, 4, false}, {3, 2, 3, true}, {3, 1, 1, false},
        {2, 4, 4, true},  {2, 3, 4, false}, {4, 4, 4, true},  {4, 3, 4, false}, {4, 0, 0, false},
        {0, 4, 4, false}, {5, 4, 4, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::levelWon(c.level, c.correct, c.taken), c.won) << "level " << c.level << ": " << c.correct << " of " << c.taken;
}

TEST(CupidcamRules, TheCountdownReadsMinutesAndTwoDigitSeconds) {
    // Seconds are padded to two digits and minutes are not: 5 gives 0:05 and 600 gives 10:00.
    EXPECT_EQ(clockText(90), "1:30");
    EXPECT_EQ(clockText(59), "0:59");
    EXPECT_EQ(clockText(5), "0:05");
    EXPECT_EQ(clockText(0), "0:00");
    EXPECT_EQ(clockText(600), "10:00");
}

}  // namespace
