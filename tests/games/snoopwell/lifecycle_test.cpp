/*
 * Puts the in-process game through sequences of app, host and mute-button steps, then checks the
 * frame rate, stage orientation, mute flags and the mixer's record of sounds. Each step travels as
 * one variant, so a table row can mix the game's own mute with the fixture's steps in any order.
 * The mute flags are statics of the game, so each row begins with a fresh load.
 */
#include <variant>

#include "pg/services/sound.hpp"
#include "snoopwell_fixture.hpp"

namespace {

// The game's own mute button, beside what the app and the host do.
struct MuteMusic {};
constexpr MuteMusic Mute;
using Do = std::variant<pgtest::AppStep, MuteMusic>;

struct Lifecycle : sw_test::Fixture {
    // Hides the fixture's run, hence the qualified call for the steps the fixture handles.
    void run(Do d) {
        if (std::holds_alternative<MuteMusic>(d))
            kit::SoundManager::callBack().muteAllMusic();
        else
            Fixture::run(std::get<pgtest::AppStep>(d));
    }
};

TEST_F(Lifecycle, TheAppAndTheHostFreezeAndWakeTheGame) {
    using enum pgtest::AppStep;
    struct Case {
        std::vector<Do> steps;
        double rate;
        bool rotated;      // the stage turned to rotated-right
        bool muted;        // the game's sounds muted afterwards
        bool pauseMuted;   // muted by a deactivation
        bool silent;       // every sound stopped
    };
    // A mute by hand outlives an activation (fourth row), while a mute made by the deactivation is
    // lifted by it (second row). One Resume undoes two Pauses.
    const Case cases[] = {
        {{Deactivate}, 0, false, true, true, false},
        {{Deactivate, Activate}, 24, true, false, false, false},
        {{Mute, Deactivate}, 0, false, true, false, false},
        {{Mute, Deactivate, Activate}, 24, true, true, false, false},
        {{Pause}, 0, false, false, false, false},
        {{Pause, Pause, Resume}, 24, false, false, false, false},
        {{Pause, Deactivate, Activate}, 24, true, false, false, false},
        {{Deactivate, Close}, 24, false, false, false, true},
        {{Mute, Deactivate, Close}, 24, false, true, false, true},
        {{Pause, Close}, 24, false, false, false, true},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(row++);
        startGame();
        ASSERT_EQ(playing(), std::vector<std::string>{"IntroSound"});
        // The rows share the stage and a row with Activate leaves it turned, so it is set back
        // before the steps run.
        h.stage().setOrientation(pg::Orientation::Default);
        h.ms(1500);
        for (Do d : c.steps) run(d);
        EXPECT_EQ(h.runtime().frameRate(), c.rate);
        EXPECT_EQ(h.stage().orientation() == pg::Orientation::RotatedRight, c.rotated);
        EXPECT_EQ(kit::SoundManager::muteStatus, c.muted);
        EXPECT_EQ(snoopwell::DocumentClass::pauseMuteState, c.pauseMuted);
        // A muted sound still counts as playing, so only the rows with Close expect an empty list.
        EXPECT_EQ(playing().empty(), c.silent);
        EXPECT_FALSE(rootClip()->playing()) << "the root's own timeline stays stopped";
    }
}

TEST_F(Lifecycle, TheBackgroundMutesTheMusicInPlaceAndActivationUnmutesItWhereItStands) {
    startGame();
    h.ms(1500);
    pg::App::get().deactivate();
    h.ms(5000);
    pg::App::get().activate();
    std::vector<pg::Mixer::Record> starts;
    for (const auto& r : pg::Mixer::instance().history())
        if (r.what == "start" && r.name == "IntroSound") starts.push_back(r);
    // The first start is the intro's own; deactivation starts it again at volume 0, and activation
    // at volume 1 from 1500 + 5000 = 6500 ms.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1].volume, 0);
    EXPECT_NEAR(starts[1].positionMs, 1500, 50);
    EXPECT_EQ(starts[2].volume, 1);
    EXPECT_NEAR(starts[2].positionMs, 6500, 50);
}

TEST_F(Lifecycle, ActivationTurnsTheStageAndRestoresTheRateEvenInTheLoadingFrame) {
    startInProcess();
    // 12 differs from the expected 24, so the check can tell setting 24 from returning to the
    // earlier rate.
    h.stage().setFrameRate(12);
    pg::App::get().deactivate();
    EXPECT_EQ(h.runtime().frameRate(), 0);
    pg::App::get().activate();
    EXPECT_EQ(h.runtime().frameRate(), 24);
    EXPECT_EQ(h.stage().orientation(), pg::Orientation::RotatedRight);
    EXPECT_EQ(h.stage().scaleMode(), pg::ScaleMode::Letterbox) << "the loading frame sets show-all";
}

}  // namespace
