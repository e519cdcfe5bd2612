/*
 * Exercises banner ads and full-screen ads on a headless stage, by their events, by what a tap at
 * a point reaches and by the lines of the ad log. Loads and video fetches are answered on the
 * runtime's next pass, so the tests call h.ms(0) between asking and checking. Banners sit in a
 * layer above the game's content, while interstitials and videos share the modal layer with
 * dialogs, above both. Several tests tear down a module's domain or reset the runtime to pin down
 * which ads go with it and which stay.
 */
#include "pg/services/ads.hpp"

#include <gtest/gtest.h>

#include "harness.hpp"
#include "pg/base/log.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/dialog.hpp"

using namespace pg;

namespace {

struct AdsTest : ::testing::Test {
    pgtest::Harness h;
    pgtest::Recorder rec;

    // A density of 160 makes one banner unit one screen pixel. The screen is larger than the 800 x
    // 480 stage, so pixels shrink by 0.625 across and by two thirds down when a banner is
    // hit-tested in stage units.
    AdsTest() { App::get().setScreen(1280, 720, 160); }

    // The fill covers the whole stage, so a tap that gets past an ad has something to land on.
    std::shared_ptr<Container> game() {
        auto g = std::make_shared<Container>();
        g->setName("game");
        g->drawing().fill(Path::rect(0, 0, 800, 480), 0xFF00AA00);
        h.stage().addChild(g);
        return g;
    }
    // Returns a banner that is loaded but not shown. The zero-length step runs the pass that
    // delivers the answer.
    std::shared_ptr<BannerAd> loadedBanner(std::string unit = "unit-a") {
        auto b = BannerAd::create(std::move(unit), BannerSize::Standard);
        b->load();
        h.ms(0);
        return b;
    }
    // Takes stage units, not the screen pixels that banners are placed in.
    bool hitsBanner(double x, double y) {
        Node* t = h.stage().targetAt({x, y});
        return t && t->name() == "banner";
    }
    bool contains(const std::vector<std::string>& lines, const std::string& part) {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

// Centred, the banner starts at (1280 - 320) / 2 = 480 pixels. Moved to y 670 it fills the bottom
// 50 pixels, which begin at 670 * 2 / 3 = 446.7 in stage units: 479 hits and 445 misses.
TEST_F(AdsTest, ABannerLoadsThenShowsWhereItIsPlacedAndHides) {
    auto b = BannerAd::create("unit-a", BannerSize::Standard);
    rec.watch(*b, events::loaded);
    EXPECT_EQ(b->creativeWidth(), 0);              // unknown before a load
    b->load();
    EXPECT_TRUE(b->loading());
    EXPECT_TRUE(rec.seen().empty());               // answers on the runtime's next pass
    h.ms(0);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(b->creativeWidth(), 320);
    EXPECT_EQ(b->creativeHeight(), 50);

    b->align(HorizontalAlign::Center, VerticalAlign::Top);
    EXPECT_FALSE(h.find("adLayer.banner"));       // placed but not shown
    b->show();
    auto strip = h.find("adLayer.banner");
    ASSERT_TRUE(strip);
    // 1280 x 720 screen pixels over the 800 x 480 stage: 480,0 320x50 is 300,0 200x33.3.
    EXPECT_TRUE(hitsBanner(301, 1));
    EXPECT_TRUE(hitsBanner(499, 33));
    EXPECT_FALSE(hitsBanner(298, 10));
    EXPECT_FALSE(hitsBanner(400, 35));
    b->moveTo(0, 670);
    EXPECT_TRUE(hitsBanner(1, 479));
    EXPECT_FALSE(hitsBanner(1, 445));
    b->hide();
    // The layer goes along with its banner, so hiding leaves no empty layer on the stage. The load
    // and the position outlast it.
    EXPECT_FALSE(h.find("adLayer"));
    EXPECT_TRUE(b->loaded());
    b->show();                                     // shows again where it was
    EXPECT_TRUE(hitsBanner(1, 479));

    // The log is compared as a whole, so a missing, extra or reordered line fails the test.
    // Showing again logs no second load.
    EXPECT_EQ(AdLog::lines(), (std::vector<std::string>{
                                  "banner[unit-a] created 320x50",
                                  "banner[unit-a] load",
                                  "banner[unit-a] loaded 320x50",
                                  "banner[unit-a] placed at 480,0 320x50",
                                  "banner[unit-a] shown at 480,0 320x50",
                                  "banner[unit-a] placed at 0,670 320x50",
                                  "banner[unit-a] hidden",
                                  "banner[unit-a] shown at 0,670 320x50",
                              }));
}

// Density 320 / 160 = 2 doubles the banner to 640 x 100 pixels. With the width set to 321, the
// centre is (1280 - 321) / 2 = 479.5, cut to 479, and the right edge gives 1280 - 321 = 959. The
// height stays at 100, so the middle is 310 and the bottom 620.
TEST_F(AdsTest, AlignmentUsesTheBannersSizeAndTheScreen) {
    App::get().setScreen(1280, 720, 320);          // density 2
    auto b = loadedBanner();
    EXPECT_EQ(b->creativeWidth(), 640);
    EXPECT_EQ(b->creativeHeight(), 100);
    b->setWidth(321);                              // an odd free width: the half is cut toward zero
    struct Case { HorizontalAlign h; VerticalAlign v; int x, y; };
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
        {HorizontalAlign::Center, VerticalAlign::Middle, 479, 310},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 959, 620},
    };
    for (const auto& c : cases) {
        b->align(c.h, c.v);
        EXPECT_EQ(b->x(), c.x);
        EXPECT_EQ(b->y(), c.y);
    }
}

TEST_F(AdsTest, AFailedLoadNeverShows) {
    struct Case { const char* unit; bool fills; const char* why; };
    // The first row fails for its empty unit even though ads would fill; the second has a unit but
    // no fill. That keeps the two reasons apart.
    const Case cases[] = {{"", true, "no ad unit"}, {"unit-b", false, "no fill"}};
    for (const auto& c : cases) {
        BannerAd::setFills(c.fills);
        auto b = BannerAd::create(c.unit, BannerSize::Standard);
        std::string failure;
        b->listen(events::failed, Handler::token(this, "failed", [&](Event& e) { failure = e.text; }));
        b->load();
        h.ms(0);
        EXPECT_EQ(failure, c.why);
        EXPECT_FALSE(b->loaded());
        // Asking a failed banner to show is allowed and does nothing: no layer appears.
        b->show();
        EXPECT_FALSE(h.find("adLayer")) << c.why;
    }
}

TEST_F(AdsTest, TheBannerStaysAboveTheContentBelowDialogsAndReportsTaps) {
    auto b = loadedBanner();
    b->show();
    auto g = game();                               // content added after the banner
    // The last child is drawn on top and hit first. The game was added after the banner and covers
    // the whole stage, so without this order it would take the tap.
    EXPECT_EQ(h.stage().children().back()->name(), "adLayer");
    rec.watch(*b, events::adClicked);
    rec.watch(*g, events::tap);
    auto strip = h.find("adLayer.banner");
    ASSERT_TRUE(h.tap(*strip));
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"adClicked"}));   // the game below got nothing

    Dialog::show("", "m", {"Ok"}, [](int) {});
    EXPECT_EQ(h.stage().children().back()->name(), "modalLayer");
    // The banner is still on the stage, but the dialog's layer lies above it and takes the tap.
    // Once the dialog is answered, the same strip can be tapped again.
    EXPECT_FALSE(h.tap(*strip));                   // under the dialog's cover
    Dialog::answer(0);
    EXPECT_TRUE(h.tap(*strip));
    EXPECT_TRUE(contains(AdLog::lines(), "banner[unit-a] clicked"));
}

// Covers a banner on the screen and one whose load has not been answered. Both are created inside
// the scope, which makes them the module's.
TEST_F(AdsTest, TearingDownTheBannersDomainTakesItOffAndCancelsItsLoad) {
    Domain module("module", &Domain::host());
    std::shared_ptr<BannerAd> shown, loading;
    {
        Domain::Scope scope(module);
        shown = BannerAd::create("unit-a", BannerSize::Standard);
        shown->load();
        h.ms(0);
        shown->show();
        loading = BannerAd::create("unit-b", BannerSize::Standard);
        loading->load();
    }
    ASSERT_TRUE(h.find("adLayer.banner"));
    module.teardown();
    EXPECT_FALSE(h.find("adLayer"));
    // This pass would have delivered the second banner's answer, had the teardown not cancelled
    // it.
    h.ms(0);
    EXPECT_FALSE(loading->loaded());
    EXPECT_FALSE(contains(AdLog::lines(), "banner[unit-b] loaded"));
}

// The counterpart of the test above: the banner and the full-screen ads belong to the host, and
// only the requests are made in the module's scope. Ownership decides, not who asked, so both
// answers still arrive after the teardown.
TEST_F(AdsTest, WorkAModuleAskedOfTheHostsAdsOutlivesTheModule) {
    auto banner = BannerAd::create("unit-a", BannerSize::Standard);
    auto& ads = FullScreenAds::get();
    ads.start("pub", 0);
    Domain module("module", &Domain::host());
    {
        Domain::Scope scope(module);
        banner->load();
        ads.fetchVideo();
    }
    module.teardown();
    h.ms(0);
    EXPECT_TRUE(banner->loaded());
    EXPECT_TRUE(ads.videoAvailable());
}

// The game is tapped once under the ad and once after it closes, yet a single tap@game is
// recorded, last in the list. The two refused calls raise no adShown and appear only in the log,
// each with its reason.
TEST_F(AdsTest, AnInterstitialTakesThePointerUntilClosed) {
    auto g = game();
    rec.watch(*g, events::tap);
    auto& ads = FullScreenAds::get();
    rec.watch(ads, events::adShown);
    rec.watch(ads, events::adClosed);
    EXPECT_FALSE(ads.showInterstitial());          // not started
    ads.start("pub-0123456789abcdef", FullScreenAds::kTestAds);
    EXPECT_TRUE(ads.testAds());
    ASSERT_TRUE(ads.showInterstitial());
    EXPECT_TRUE(ads.showing());
    EXPECT_FALSE(ads.showInterstitial());          // one at a time

    EXPECT_FALSE(h.tap(*g));
    EXPECT_TRUE(h.tap("modalLayer.fullScreenAd"));   // tapping the ad itself closes nothing
    EXPECT_TRUE(ads.showing());
    ASSERT_TRUE(h.tap("modalLayer.fullScreenAd.close"));
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(h.stage().modalLayer());
    EXPECT_TRUE(h.tap(*g));
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"adShown", "adClosed", "tap@game"}));

    EXPECT_EQ(AdLog::lines(), (std::vector<std::string>{
                                  "interstitial refused: not started",
                                  "ads started with test ads",
                                  "interstitial shown",
                                  "interstitial refused: another ad is showing",
                                  "interstitial closed",
                              }));
    // Looks for the first part of the publisher id, so a shortened copy in the log is caught as
    // well as the whole.
    for (auto& line : log::recent()) EXPECT_EQ(line.find("pub-0123"), std::string::npos) << line;
}

// Follows one video from fetch to use: it takes a started service, a fetch and a pass to become
// available, and showing it uses it up. An empty publisher id leaves the service unstarted.
TEST_F(AdsTest, AFetchedVideoShowsOnceAndANoFillLeavesNone) {
    auto& ads = FullScreenAds::get();
    ads.fetchVideo();                              // not started: nothing happens
    h.ms(0);
    EXPECT_FALSE(ads.videoAvailable());
    ads.start("", 0);
    EXPECT_FALSE(ads.started());                   // no publisher id set
    ads.start("pub", 0);
    EXPECT_FALSE(ads.testAds());

    EXPECT_FALSE(ads.showVideo());
    ads.fetchVideo();
    EXPECT_FALSE(ads.videoAvailable());            // arrives on the runtime's next pass
    h.ms(0);
    EXPECT_TRUE(ads.videoAvailable());
    ASSERT_TRUE(ads.showVideo());
    EXPECT_FALSE(ads.videoAvailable());            // used up
    ads.close();

    // The earlier video is already used up, so a fetch without a fill leaves nothing to show. The
    // interstitial needs no fetch and does not depend on this switch.
    FullScreenAds::setVideoFills(false);
    ads.fetchVideo();
    h.ms(0);
    EXPECT_FALSE(ads.videoAvailable());
    EXPECT_FALSE(ads.showVideo());
    EXPECT_TRUE(ads.showInterstitial());           // the fallback still shows
}

// Tries both stacking orders. The modal layer must stay until its last occupant leaves, whichever
// of the ad and the dialog goes first.
TEST_F(AdsTest, FullScreenAdsAndDialogsShareTheModalLayer) {
    auto& ads = FullScreenAds::get();
    ads.start("pub", 0);
    std::vector<int> answers;
    ads.showInterstitial();
    Dialog::show("", "over the ad", {"Ok"}, [&](int i) { answers.push_back(i); });
    EXPECT_FALSE(h.tap("modalLayer.fullScreenAd.close"));   // the dialog covers it
    auto layer = h.stage().modalLayer();
    // The dialog was shown last, so it is the layer's last child, above the ad.
    auto dialog = std::dynamic_pointer_cast<Container>(layer->children().back());
    ASSERT_TRUE(h.tap(*dialog->child("box.button0")));
    EXPECT_EQ(answers, (std::vector<int>{0}));
    EXPECT_TRUE(h.stage().modalLayer());           // the ad is still up
    ASSERT_TRUE(h.tap("modalLayer.fullScreenAd.close"));
    EXPECT_FALSE(h.stage().modalLayer());

    Dialog::show("", "under the ad", {"Ok"}, [&](int i) { answers.push_back(i); });
    ads.showInterstitial();
    ads.close();
    EXPECT_TRUE(h.stage().modalLayer());           // the dialog still waits for its answer
    EXPECT_TRUE(Dialog::answer(0));
    EXPECT_FALSE(h.stage().modalLayer());
}

// While the ad is up, keys go to it: Down does nothing and Back closes it, and neither is passed
// on, not even the Back that did the closing. The later pair of keyDown entries is a single key
// press seen by both the app and the stage.
TEST_F(AdsTest, BackClosesAFullScreenAdAndNoKeyReachesTheAppBehindIt) {
    pgtest::Recorder rec;
    rec.watch(App::get(), events::keyDown);
    rec.watch(h.stage(), events::keyDown);
    auto& ads = FullScreenAds::get();
    ads.start("pub", 0);
    ASSERT_TRUE(ads.showInterstitial());
    h.key(keys::down);
    EXPECT_TRUE(ads.showing());
    h.key(keys::back);
    EXPECT_FALSE(ads.showing());
    EXPECT_TRUE(rec.take().empty());
    h.key(keys::back);                             // the ad has gone: the app has the key again
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"keyDown", "keyDown"}));

    // A dialog over the ad has the keys: Back neither answers it nor closes the ad below.
    ASSERT_TRUE(ads.showInterstitial());
    Dialog::show("", "over the ad", {"Ok"}, [](int) {});
    h.key(keys::back);
    EXPECT_TRUE(ads.showing());
    EXPECT_EQ(Dialog::open().size(), 1u);
    EXPECT_TRUE(rec.take().empty());
}

// The service is started in the host's scope, but the ad is shown in the module's, and that is
// what ties it to the teardown. Listeners still get adClosed, so code waiting for the ad's end is
// not left hanging.
TEST_F(AdsTest, TearingDownTheDomainThatShowedAnAdClosesIt) {
    Domain module("module", &Domain::host());
    auto& ads = FullScreenAds::get();
    ads.start("pub", 0);
    rec.watch(ads, events::adClosed);
    {
        Domain::Scope scope(module);
        ASSERT_TRUE(ads.showInterstitial());
    }
    module.teardown();
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(h.stage().modalLayer());
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"adClosed"}));
}

// Leaves a running service, an open ad and a banner switch set to no fill, and expects the reset
// to undo all three. The last line proves the switch is back, since a banner could not load
// otherwise.
TEST_F(AdsTest, AFreshRuntimeStartsTheAdsAfresh) {
    auto& ads = FullScreenAds::get();
    ads.start("pub", 0);
    ads.showInterstitial();
    BannerAd::setFills(false);
    Runtime::get().reset();
    EXPECT_TRUE(AdLog::lines().empty());
    EXPECT_FALSE(FullScreenAds::get().started());
    EXPECT_FALSE(FullScreenAds::get().showing());
    EXPECT_TRUE(loadedBanner()->loaded());
}

// The app is active only while it has the device's focus and no full-screen ad is up. Closing the
// ad or regaining the focus activates it only if the other condition already holds.
TEST_F(AdsTest, AFullScreenAdDeactivatesTheAppAsLosingTheFocusDoesUntilItCloses) {
    auto& app = App::get();
    rec.watch(app, events::activate);
    rec.watch(app, events::deactivate);
    auto& ads = FullScreenAds::get();
    ads.start("pub", 0);
    auto g = game();
    // Leaves the pointer down on the game, so that the ad interrupts a press. The press is
    // cancelled before the app is deactivated.
    ASSERT_TRUE(h.press(*g));
    rec.watch(*g, events::pressCancel);

    ASSERT_TRUE(ads.showInterstitial());
    EXPECT_FALSE(app.active());
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"pressCancel@game", "deactivate"}));
    // The device's focus going and coming back while the ad is up leaves the app behind it.
    app.deactivate();
    app.activate();
    EXPECT_FALSE(app.active());
    ads.close();
    EXPECT_TRUE(app.active());
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"activate"}));

    // Without the focus, closing the ad leaves the app inactive until the focus comes back.
    app.deactivate();
    // The app is already inactive here, so the ad adds no second deactivate, and closing it adds
    // no activate. That is why the last list holds one of each.
    ASSERT_TRUE(ads.showInterstitial());
    ads.close();
    EXPECT_FALSE(app.active());
    app.activate();
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"deactivate", "activate"}));
}
