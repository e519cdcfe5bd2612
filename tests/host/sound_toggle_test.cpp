// The host's sound toggle over the app's global volume.
#include <gtest/gtest.h>

#include "host_scenario.hpp"
#include "package_class.hpp"
#include "pg/services/sound.hpp"

namespace {

using host::PackageClass;
using Strings = std::vector<std::string>;

const char* const kToggle = "PackageClass.volumeControl";

class HostSoundToggle : public ::testing::Test {
protected:
    HostSoundToggle() {
        s.start();
        s.ms(5000);   // the intro carries the toggle
    }
    // Looks the toggle up anew on every call, because a change of screen can take it away or bring
    // a new one. Null means that the current screen has none.
    std::shared_ptr<pg::Clip> toggle() { return std::dynamic_pointer_cast<pg::Clip>(s.harness().find(kToggle)); }
    pgscenario::HostScenario s;
};

TEST_F(HostSoundToggle, ClicksSwitchTheGlobalVolumeAndTheLook) {
    ASSERT_TRUE(toggle());
    EXPECT_EQ(toggle()->frame(), 1);
    ASSERT_TRUE(s.tap(kToggle));
    EXPECT_EQ(pg::sound::globalVolume(), 0);
    EXPECT_EQ(toggle()->frame(), 2);
    // muteStatus reads the other way round from its name: false while the sound is off, true while
    // it is on. isSoundMuted takes no part in the toggle and stays false throughout.
    EXPECT_FALSE(PackageClass::muteStatus);
    ASSERT_TRUE(s.tap(kToggle));
    EXPECT_EQ(pg::sound::globalVolume(), 1);
    EXPECT_EQ(toggle()->frame(), 1);
    EXPECT_TRUE(PackageClass::muteStatus);
    EXPECT_EQ(s.analytics(), (Strings{"Sound Off", "Sound On"}));
    EXPECT_FALSE(PackageClass::isSoundMuted);
}

TEST_F(HostSoundToggle, PressOnTheToggleReachesNothingBeneath) {
    pgtest::Recorder presses;
    presses.watch(s.harness().stage(), pg::events::press);
    ASSERT_TRUE(s.tap(kToggle));
    EXPECT_TRUE(presses.seen().empty());
    // Twice the 1000 ms that the intro takes to reach the menu after a tap, so a press that got
    // through would show.
    s.ms(2000);
    EXPECT_EQ(s.frameLabel(), "IntroPage") << "the intro's tap area below did not start the menu";
}

TEST_F(HostSoundToggle, SilenceOutlastsTheBackgroundAndANewToggleShowsIt) {
    ASSERT_TRUE(s.tap(kToggle));
    s.deactivate();
    s.activate();
    EXPECT_EQ(pg::sound::globalVolume(), 0);
    s.tap("PackageClass.tap_click");
    s.ms(1000);
    ASSERT_TRUE(s.openSlot(1));
    EXPECT_FALSE(toggle()) << "the game screen has none";
    s.tapHome();
    s.answer("Yes");
    ASSERT_TRUE(toggle());
    EXPECT_EQ(toggle()->frame(), 2);
    // With the sound back on, another trip through the background must end at volume 1, which
    // shows that activation follows the latest choice.
    ASSERT_TRUE(s.tap(kToggle));
    s.deactivate();
    s.activate();
    EXPECT_EQ(pg::sound::globalVolume(), 1);
}

}  // namespace
