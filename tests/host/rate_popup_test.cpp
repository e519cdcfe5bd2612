// The host's rating pop-up clip, placed by the test on the real host's intro, as a future caller
// would place it.
#include <gtest/gtest.h>

#include "ad_helper.hpp"
#include "host_scenario.hpp"
#include "package_class.hpp"
#include "pg/display/art.hpp"
#include "pg/display/runtime.hpp"
#include "pg/runtime/app.hpp"
#include "rate_pop_up_clip.hpp"

namespace {

using host::PackageClass;
using host::RatePopUpClip;
using Strings = std::vector<std::string>;

// The middle part of both paths is the name the fixture gives the pop-up with setName(); tap()
// finds the buttons through it, so the two must stay the same.
const char* const kRateNow = "PackageClass.customRatePopup.rateNow";
const char* const kClose = "PackageClass.customRatePopup.rateClose";

pgscenario::ScenarioOptions reachable(bool online) {
    pgscenario::ScenarioOptions o;
    o.online = online;
    return o;
}

// The host on its intro, where nothing shows the banner, with a fresh pop-up handed to it.
struct PopUpOnIntro {
    // Waits out the 5000 ms splash before building the pop-up. If the symbol does not give a
    // RatePopUpClip, the constructor returns early with popup null, since a gtest ASSERT cannot be
    // used in a constructor. Each test must therefore check popup before it uses it.
    explicit PopUpOnIntro(bool online = true) : s(reachable(online)) {
        s.start();
        s.ms(5000);
        popup = std::dynamic_pointer_cast<RatePopUpClip>(pg::makeSymbol("RatePopUpClip"));
        if (!popup) return;
        popup->setName("customRatePopup");
        popup->rated = true;   // frame 1 must clear it
        // The host holds the pop-up twice, in its field and as a child, and must let go of both at
        // the end.
        s.host().customRatePopup = popup;
        s.host().addChild(popup);
        // Runs the script of frame 1 now, so that rated is already cleared before a test has
        // stepped a single frame.
        pg::Runtime::get().flushScripts();
    }
    // Goes one frame at a time, so no frame is skipped, and gives up after 40 steps, more than the
    // clip's 27 frames. A failed ASSERT leaves only this method; the calling test goes on.
    void stepTo(int frame) {
        for (int i = 0; i < 40 && popup->frame() != frame; ++i) s.frames(1);
        ASSERT_EQ(popup->frame(), frame);
    }
    std::shared_ptr<pg::Node> part(const char* name) { return popup->child(name); }

    pgscenario::HostScenario s;
    std::shared_ptr<RatePopUpClip> popup;
};

TEST(HostRatePopUp, PlaysToTheQuestionAndWaitsThereWithTheBannerOnTop) {
    PopUpOnIntro p;
    ASSERT_TRUE(p.popup) << "the art's RatePopUpClip is bound to its class";
    EXPECT_EQ(p.popup->frameCount(), 27);
    EXPECT_FALSE(p.popup->rated);
    EXPECT_TRUE(host::AdHelper::banner()->shown());
    EXPECT_EQ(host::AdHelper::banner()->y(), 0);

    // Four frames in, the button can be found and tapped, but the tap must have no effect: the
    // clip plays on and rated stays false.
    p.s.frames(4);
    EXPECT_TRUE(p.s.tap(kRateNow));
    EXPECT_TRUE(p.popup->playing()) << "the buttons answer only from frame 14";
    EXPECT_FALSE(p.popup->rated);

    // Forty frames would carry a clip of 27 past its question, so standing on kAnswerFrame shows
    // that it stopped there.
    p.s.frames(40);
    EXPECT_EQ(p.popup->frame(), RatePopUpClip::kAnswerFrame);
    EXPECT_FALSE(p.popup->playing());
    EXPECT_EQ(p.popup->parent(), &p.s.host());
    EXPECT_EQ(p.s.frameLabel(), "IntroPage");
    EXPECT_TRUE(p.s.opened().empty());
}

// Offline, the tap sets rated but nothing else follows: no store page opens, and geekBool stays
// false both in memory and on disk.
TEST(HostRatePopUp, RatingOfflineShowsTheAlertAndKeepsTheQuestion) {
    PopUpOnIntro p(false);
    ASSERT_TRUE(p.popup);
    p.stepTo(RatePopUpClip::kAnswerFrame);
    ASSERT_TRUE(p.s.tap(kRateNow));
    auto open = p.s.openDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].title, "Cannot Access Internet");
    ASSERT_TRUE(p.s.answer("Ok"));
    p.s.frames(40);
    EXPECT_EQ(p.popup->frame(), RatePopUpClip::kAnswerFrame);
    EXPECT_TRUE(p.popup->rated);
    EXPECT_TRUE(p.part("rateNow")->visible());
    EXPECT_TRUE(p.s.opened().empty());
    EXPECT_FALSE(PackageClass::geekBool);
    EXPECT_EQ(p.s.storeOnDisk("LevelData", "geekBool"), pg::Value(false));
}

// Every answer that lets the pop-up go: what it shows on the way out, where the host ends up.
TEST(HostRatePopUp, AnswersPlayTheGoodbyeAndTheHostRemovesThePopUp) {
    struct Case {
        const char* name;
        bool online;
        Strings taps;
        bool rated;
    };
    // In the last case the offline tap sets rated and the close must clear it again, so the pop-up
    // leaves by the unrated way.
    const Case cases[] = {
        {"rate", true, {kRateNow}, true},
        {"close", true, {kClose}, false},
        {"close after rating offline", false, {kRateNow, kClose}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopUpOnIntro p(c.online);
        ASSERT_TRUE(p.popup);
        p.stepTo(RatePopUpClip::kAnswerFrame);
        auto rateNow = p.part("rateNow");
        Strings analytics = p.s.analytics();
        for (const auto& tap : c.taps) {
            ASSERT_TRUE(p.s.tap(tap)) << tap;
            // Dismisses the alert that rating offline raises. The result is not checked, so a tap
            // that raises no alert passes as well.
            p.s.answer("Ok");
        }
        EXPECT_EQ(p.popup->rated, c.rated);
        EXPECT_TRUE(p.popup->playing());
        EXPECT_EQ(rateNow->visible(), !c.rated);
        EXPECT_EQ(p.s.opened(), c.rated ? Strings{"market://details?id=air." + pg::App::get().applicationId()} : Strings{});
        EXPECT_EQ(PackageClass::geekBool, c.rated);
        EXPECT_EQ(p.s.storeOnDisk("LevelData", "geekBool"), pg::Value(c.rated));
        EXPECT_EQ(p.s.analytics(), analytics) << "the pop-up logs nothing of its own";

        // From here on the stops are in rising frame order, because stepTo() can only play
        // forward.
        p.stepTo(RatePopUpClip::kGoodbyeFrame);
        ASSERT_TRUE(p.part("rateInvisible"));
        EXPECT_EQ(p.part("rateInvisible")->visible(), c.rated);
        p.stepTo(17);
        ASSERT_TRUE(p.part("rateBtn"));
        EXPECT_EQ(p.part("rateBtn")->visible(), !c.rated);

        // On frame 26 the host must still hold the pop-up. The removal and, after a rating, the
        // move to LevelSelect belong to frame 27. The fixture's own pointer keeps the clip alive,
        // so its parent can still be read after the host has dropped it.
        p.stepTo(26);
        EXPECT_EQ(p.s.frameLabel(), "IntroPage");
        EXPECT_EQ(p.s.host().customRatePopup, p.popup);
        p.stepTo(27);
        EXPECT_EQ(p.s.frameLabel(), c.rated ? "LevelSelect" : "IntroPage");
        EXPECT_FALSE(p.s.host().playing());
        EXPECT_EQ(p.popup->parent(), nullptr);
        EXPECT_FALSE(p.s.host().customRatePopup);
    }
}

}  // namespace
