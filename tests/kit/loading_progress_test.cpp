/*
 * Tests the loading screen's number and bar against a table of percent values, and the static
 * percent calculation against a table of loaded and total amounts.
 */
#include "kit/loading_progress.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "pg/display/text_box.hpp"
#include "screen_fixture.hpp"

namespace {

using kit::LoadingProgress;

class LoadingProgressTest : public kittest::ScreenFixture {};

TEST_F(LoadingProgressTest, ShowsTheWholePercentAndScalesTheBarByTheValueItself) {
    struct Case {
        double val;
        const char* shown;
        double scale;
    };
    // The text drops the fraction while the bar keeps it, so 57.9 shows "57" at scale 0.579.
    // Negative and NaN input both count as 0.
    const Case cases[] = {
        {0, "0", 0},
        {57.9, "57", 0.579},
        {100, "100", 1},
        {-4, "0", 0},
        {std::numeric_limits<double>::quiet_NaN(), "0", 0},
    };
    auto progress = std::make_shared<LoadingProgress>();
    auto bar = progress->get<pg::Node>("bar");
    // Read before the first update, because updateProgress narrows the bar through its scale.
    double fullWidth = bar->width();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.val);
        progress->updateProgress(c.val);
        EXPECT_EQ(progress->get<pg::TextBox>("percentDisplay")->text(), c.shown);
        EXPECT_EQ(progress->currentValue(), std::stoul(c.shown));
        EXPECT_DOUBLE_EQ(bar->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(bar->width(), fullWidth * c.scale);
    }
}

TEST_F(LoadingProgressTest, ThePercentLoadedIsZeroUntilTheTotalIsKnown) {
    struct Case {
        double loaded, total, percent;
    };
    // 579 of 1000 is 57.9 percent, cut to 57. A total of 0 or below gives 0 whatever was loaded.
    const Case cases[] = {{0, 1000, 0}, {579, 1000, 57}, {1000, 1000, 100}, {500, 0, 0}, {0, 0, 0}, {10, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loaded << " of " << c.total);
        EXPECT_EQ(LoadingProgress::percentLoaded(c.loaded, c.total), c.percent);
    }
}

}  // namespace
