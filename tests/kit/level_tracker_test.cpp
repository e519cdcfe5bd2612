/*
 * Checks the exact debug-log lines for a tracked level, with and without a given type.
 */
#include "kit/level_tracker.hpp"

#include <gtest/gtest.h>

#include "pg/base/log.hpp"

namespace {

TEST(LevelTrackerTest, WritesTheThreeValuesToTheDebugLogWithEventAsTheDefaultType) {
    pg::log::setEcho(false);
    // The whole log is compared below, so lines from earlier tests must go first.
    pg::log::clearRecent();
    kit::LevelTracker_MT8::trackLevel("Win", "2", "levels");
    kit::LevelTracker_MT8::trackLevel("Lose", "3");
    EXPECT_EQ(pg::log::recent(), (std::vector<std::string>{"[Lumivox LevelTracker]: event::Win eventParam::2 type::levels",
                                                           "[Lumivox LevelTracker]: event::Lose eventParam::3 type::event"}));
}

}  // namespace
