/*
 * Checks the sound toggle together with the real sound manager: a tap changes the toggle's
 * picture, mutes or unmutes the listed sounds and so leaves entries in the mixer's history. Frame
 * 1 stands for sound on and frame 2 for muted. The variants differ in position and in how they
 * start: audible, muted, or following a flag that the host exposes by name. Each test sets up its
 * sounds and toggles on the fixture's stage and manager.
 */
#include "kit/volume_control.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "pg/display/domain.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/module.hpp"
#include "sound_fixture.hpp"

namespace {

// The host's flag as the toggle of game Snoopwell finds it by name.
bool hostSoundMuted = false;

class VolumeControlTest : public kittest::SoundFixture {
protected:
    VolumeControlTest() {
        // The module's art includes the kit's, as every module that carries the toggle does.
        auto lib = pg::ArtLibrary::parse(R"({
          "include": ["kit.json"],
          "sounds": {"Music": {"duration": 4000}, "Fx": {"duration": 3000}}
        })", "toggle-test.json", pg::ModuleSlot::packageDir());
        pg::Domain::host().setArt(lib);
        hostSoundMuted = false;
        // The lambda reads the variable when it is called, so a test can change the flag after
        // this and a toggle created later sees the new value.
        pg::Domain::host().exposeValue(kit::VolumeControl::kHostMutedFlag, [] { return pg::Value(hostSoundMuted); });
    }

    template <class T, class... Args>
    std::shared_ptr<T> make(Args&&... args) {
        // Puts the object on the stage, because a tap is aimed at what the stage shows.
        auto t = std::make_shared<T>(std::forward<Args>(args)...);
        h.stage().addChild(t);
        return t;
    }
    int shown(const kit::VolumeControl& vc) { return vc.volumeControl()->frame(); }
    bool tap(const kit::VolumeControl& vc) { return h.tap(*vc.volumeControl()); }
};

// The taps come at 200 and 300 ms. The first restarts both sounds at 200 with volume 0, the second
// at 300 with volume 1, so neither loses its place.
TEST_F(VolumeControlTest, ATapMutesEveryListedSoundAndTheNextUnmutesThem) {
    sm().playSound("Music");
    sm().playSound("Fx", false);
    auto vc = make<kit::VolumeControl>(kit::VolumeControl::kJiltwing);
    EXPECT_EQ(vc->x(), 630);
    EXPECT_EQ(vc->y(), 18);
    EXPECT_EQ(shown(*vc), 1);
    EXPECT_TRUE(vc->volumeControl()->handCursor());
    h.ms(200);

    ASSERT_TRUE(tap(*vc));
    EXPECT_TRUE(kit::SoundManager::muteStatus);
    EXPECT_EQ(shown(*vc), 2);
    h.ms(100);
    ASSERT_TRUE(tap(*vc));
    EXPECT_FALSE(kit::SoundManager::muteStatus);
    EXPECT_EQ(shown(*vc), 1);
    EXPECT_EQ(mixed(), "Music@0/1 Fx@0/1 -Music@200 Music@200/0 -Fx@200 Fx@200/0 -Music@300 Music@300/1 -Fx@300 Fx@300/1");
    h.frames(30);
    EXPECT_EQ(shown(*vc), 1);   // the picture rests until a tap moves it
}

TEST_F(VolumeControlTest, CupidcamAndMeetmuseCopiesStartMutedAboveTheRightOfTheGame) {
    using Make = std::function<std::shared_ptr<kit::VolumeControl>()>;
    for (const Make& makeOne : {Make([] { return std::make_shared<kit::VolumeControl_CC7>(); }),
                                Make([] { return std::make_shared<kit::VolumeControl_MT8>(); })}) {
        // The first copy leaves the manager muted. Without a reset in each pass, the second would
        // find the flag already set and the check would prove nothing.
        kittest::resetSounds();
        auto vc = makeOne();   // with no sound listed, only the flag changes
        EXPECT_TRUE(kit::SoundManager::muteStatus);
        EXPECT_EQ(shown(*vc), 2);
        EXPECT_EQ(vc->x(), 1000);
        EXPECT_EQ(vc->y(), -50);
        sm().playSound("Music");
        EXPECT_EQ(sm().inGameSound().at(0)->soundChannel()->volume(), 0);
    }
}

// The toggle goes by its own picture, not by the manager's flag. Unmuting directly leaves it on
// frame 2, so the first tap unmutes again, which restarts Music at volume 1; only the second tap
// mutes. No time passes in between, hence the positions of 0.
TEST_F(VolumeControlTest, ShowingMutedWhileTheSoundIsOnTheFirstTapUnmutesQuietly) {
    auto vc = make<kit::VolumeControl_CC7>();
    vc->setPosition(100, 100);   // on the stage, to be tapped
    sm().unMuteAllMusic();       // the game starts its music unmuted
    sm().playSound("Music");
    ASSERT_TRUE(tap(*vc));
    EXPECT_EQ(shown(*vc), 1);
    EXPECT_FALSE(kit::SoundManager::muteStatus);
    ASSERT_TRUE(tap(*vc));
    EXPECT_EQ(shown(*vc), 2);
    EXPECT_TRUE(kit::SoundManager::muteStatus);
    EXPECT_EQ(mixed(), "Music@0/1 -Music@0 Music@0/1 -Music@0 Music@0/0");
}

// Creating the second toggle mutes the manager, yet the first keeps frame 1: a toggle's picture is
// not updated from the manager or from the other toggle.
TEST_F(VolumeControlTest, SnoopwellsCopyFollowsTheHostFlagOnceAtCreation) {
    auto quiet = make<kit::VolumeControl>(kit::VolumeControl::kSnoopwell);
    EXPECT_EQ(shown(*quiet), 1);
    EXPECT_FALSE(kit::SoundManager::muteStatus);
    EXPECT_EQ(quiet->x(), 980);

    hostSoundMuted = true;
    auto muted = make<kit::VolumeControl>(kit::VolumeControl::kSnoopwell);
    EXPECT_EQ(shown(*muted), 2);
    EXPECT_TRUE(kit::SoundManager::muteStatus);
    EXPECT_EQ(shown(*quiet), 1);   // the state is each toggle's own picture
}

}  // namespace
