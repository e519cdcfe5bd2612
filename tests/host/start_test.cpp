// Start-up, the splash, intro and menu, the host store and the application's lifecycle.
#include <gtest/gtest.h>

#include <algorithm>

#include "ad_helper.hpp"
#include "host_scenario.hpp"
#include "package_class.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/analytics.hpp"
#include "pg/services/save_store.hpp"
#include "pg/services/sound.hpp"

namespace {

using host::PackageClass;
using Strings = std::vector<std::string>;

// Counts only the "start" records of that sound, since the mixer's history can hold other entries
// for the same name.
int starts(const pgscenario::HostScenario& s, const std::string& sound) {
    return int(std::count_if(s.sounds().begin(), s.sounds().end(),
                             [&](const pg::Mixer::Record& r) { return r.name == sound && r.what == "start"; }));
}

TEST(HostStart, SplashIntroAndMenuFollowTheirTimes) {
    pgscenario::HostScenario s;
    s.start();
    EXPECT_EQ(s.host().frame(), 1);
    EXPECT_TRUE(pg::Analytics::get().inSession()) << "the launch activates the app";
    // Stopping one millisecond short pins the splash to exactly 5000 ms. The tap below is held to
    // 1000 ms in the same way, with 999 and 1.
    s.ms(4999);
    EXPECT_EQ(s.host().frame(), 1);
    s.ms(1);
    EXPECT_EQ(s.frameLabel(), "IntroPage");

    ASSERT_TRUE(s.tap("PackageClass.tap_click"));
    EXPECT_EQ(starts(s, "pgv_intro"), 1) << "the music starts with the tap";
    s.ms(999);
    EXPECT_EQ(s.frameLabel(), "IntroPage");
    s.ms(1);
    EXPECT_EQ(s.frameLabel(), "LevelSelect");
    EXPECT_EQ(s.analytics(), Strings{"Start Game"});
    // Still one start: opening the menu must not begin the music a second time.
    EXPECT_EQ(starts(s, "pgv_intro"), 1);
    auto banner = host::AdHelper::banner();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->shown());
    EXPECT_EQ(banner->y(), 0);
}

TEST(HostStart, SecondTapOnTheIntroDoesNothing) {
    pgscenario::HostScenario s;
    s.start();
    s.ms(5000);
    // Finds the area once and taps it twice with no time advanced in between, so the second tap
    // falls within the 1000 ms before the menu. The 2000 ms that follow leave room for a second
    // menu start to show itself.
    auto area = s.harness().find("PackageClass.tap_click");
    ASSERT_TRUE(area);
    s.harness().tap(*area);
    s.harness().tap(*area);
    s.ms(2000);
    EXPECT_EQ(s.analytics(), Strings{"Start Game"});
    EXPECT_EQ(starts(s, "pgv_intro"), 1);
}

TEST(HostStart, LevelDataMarksTheFirstStartAndKeepsGeekBoolAcrossRuns) {
    pgscenario::HostScenario s;
    s.start();
    EXPECT_EQ(s.store("LevelData", "previouslyViewed"), pg::Value(true));
    EXPECT_EQ(s.store("LevelData", "geekBool"), pg::Value(false));
    s.toMenu();
    // The rating event turns geekBool on and stores it at once; the restart then has to read it
    // back and not overwrite it with the false of a first start.
    s.sendStageEvent("RATEUS");
    EXPECT_EQ(s.store("LevelData", "geekBool"), pg::Value(true));

    s.restart();
    EXPECT_TRUE(PackageClass::geekBool);
    EXPECT_EQ(s.store("LevelData", "geekBool"), pg::Value(true));
}

TEST(HostStart, LaterStartWithoutGeekBoolWritesFalse) {
    pgscenario::HostScenario s;
    s.start();
    // Erased after a complete first start, so previouslyViewed is still there and the restart
    // counts as a later one. A missing geekBool must then be read as false and also written back.
    pg::SaveStore::open("LevelData")->erase("geekBool");
    s.restart();
    EXPECT_FALSE(PackageClass::geekBool);
    EXPECT_EQ(s.store("LevelData", "geekBool"), pg::Value(false));
}

// Deactivation silences the app in both cases and ends the analytics session. Activation brings
// back volume 1 only when muteStatus is true, which here stands for sound on.
TEST(HostStart, ActivationAndDeactivationFollowMuteStatus) {
    struct Case {
        bool muteStatus;
        double afterActivate;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        pgscenario::HostScenario s;
        s.start();
        // Set after start(), so that nothing done during the start can replace the value under
        // test.
        PackageClass::muteStatus = c.muteStatus;
        s.deactivate();
        EXPECT_EQ(pg::sound::globalVolume(), 0);
        EXPECT_FALSE(pg::Analytics::get().inSession());
        s.activate();
        EXPECT_EQ(pg::sound::globalVolume(), c.afterActivate) << "muteStatus " << c.muteStatus;
        EXPECT_TRUE(pg::Analytics::get().inSession());
        EXPECT_TRUE(s.harness().stage().fullScreen());
    }
}

TEST(HostStart, BackOnTheSplashLeavesTheSplashTimerRunning) {
    pgscenario::HostScenario s;
    s.start();
    s.pressBack();
    ASSERT_EQ(s.openDialogs().size(), 1u);
    EXPECT_EQ(s.openDialogs()[0].message, "Are you sure you want to quit?");
    // The quit dialog is left open for the whole splash. The intro must come at its usual time
    // behind it, and the dialog must still take an answer afterwards.
    s.ms(5000);
    EXPECT_EQ(s.frameLabel(), "IntroPage");
    EXPECT_TRUE(s.answer("No"));
    EXPECT_FALSE(pg::App::get().exitRequested());
    s.pressBack();
    EXPECT_TRUE(s.answer("Yes"));
    // Quitting only raises this flag, which is why the test can go on and read it after "Yes".
    EXPECT_TRUE(pg::App::get().exitRequested());
}

}  // namespace
