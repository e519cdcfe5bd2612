/*
 * Checks that warnings reach stderr whatever the verbosity, that debug lines do so only when it is
 * on, and that the recent list keeps both.
 */
#include "pg/base/log.hpp"

#include <gtest/gtest.h>

namespace {

struct LogTest : ::testing::Test {
    LogTest() {
        pg::log::setEcho(true);
        pg::log::clearRecent();
    }
    ~LogTest() override {
        // Both settings belong to the whole process, so they are switched off again for later
        // tests.
        pg::log::setEcho(false);
        pg::log::setVerbose(false);
    }
    static std::string written(bool verbose) {
        pg::log::setVerbose(verbose);
        ::testing::internal::CaptureStderr();
        pg::log::debug("detail");
        pg::log::warn("trouble");
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(LogTest, DebugLinesReachStderrOnlyWhenVerboseAndTheRingAlways) {
    EXPECT_EQ(written(false), "[warn] trouble\n");
    EXPECT_EQ(written(true), "[debug] detail\n[warn] trouble\n");
    EXPECT_EQ(pg::log::recent(), (std::vector<std::string>{"detail", "trouble", "detail", "trouble"}));
}

}  // namespace
