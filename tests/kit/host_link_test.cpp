/*
 * Checks how a game reaches its host: values and calls are looked up by name, with an absent name
 * read as false, and events go to the stage or to analytics.
 */
#include <gtest/gtest.h>

#include "harness.hpp"
#include "kit/host_link.hpp"
#include "pg/services/analytics.hpp"

using namespace kit;

TEST(HostLink, ReadsTheHostByNameAndReadsAbsentAsFalse) {
    pgtest::Harness h;
    pg::Domain game("game", &pg::Domain::host());
    // Makes the child domain current, so the names are looked up from the game's side although
    // they are exposed on the host.
    pg::Domain::Scope scope(game);
    EXPECT_FALSE(host_link::clickDeviceBck());
    EXPECT_FALSE(host_link::checkInterstitial());
    int counted = 0;
    pg::Domain::host().exposeValue("PackageClass._clickDeviceBck", [] { return pg::Value(true); });
    pg::Domain::host().exposeCall("PackageClass.checkInterstitial", [&] { ++counted; });
    EXPECT_TRUE(host_link::clickDeviceBck());
    EXPECT_TRUE(host_link::checkInterstitial());
    EXPECT_EQ(counted, 1);
    // The host domain outlives this test, so both names are withdrawn again.
    pg::Domain::host().exposeValue("PackageClass._clickDeviceBck", nullptr);
    pg::Domain::host().exposeCall("PackageClass.checkInterstitial", nullptr);
}

TEST(HostLink, EventsGoToTheStageAndToAnalyticsWithTheirOneParameter) {
    pgtest::Harness h;
    pgtest::Recorder rec;
    rec.watch(h.stage(), "SHOWYOYO");
    host_link::sendStageEvent("SHOWYOYO");
    EXPECT_EQ(rec.take().size(), 1u);
    // The events are checked by index, so the shared list has to start empty.
    pg::Analytics::get().clear();
    host_link::logEvent("FKT - Start Game");
    host_link::logEvent("FKT - Level", "1");
    auto& ev = pg::Analytics::get().events();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1].name, "FKT - Level");
    EXPECT_EQ(ev[1].params.at("Properties"), "1");
}
