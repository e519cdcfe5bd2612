// The promotion sticker over the game and the cross-promotion tiles on the menu.
#include <gtest/gtest.h>

#include "ad_helper.hpp"
#include "host_scenario.hpp"
#include "package_class.hpp"
#include "pg/display/image.hpp"

namespace {

using host::AdHelper;
using Strings = std::vector<std::string>;

const char* const kHolder0 = "PackageClass.levelSelect.firstScreen.cp_mc.holder_0";
const char* const kHolder1 = "PackageClass.levelSelect.firstScreen.cp_mc.holder_1";

class HostPromo : public ::testing::Test {
protected:
    // The replies are set before the start because the host asks for its configuration while
    // starting. The images differ in size so that the fitting can be checked: the first is wider
    // than its tile, the second smaller.
    HostPromo() {
        s.backend().reply("/promo.png", {200, pgscenario::pngBytes(60, 40, 0xFF00FF00), "image/png"});
        s.backend().reply("/t1.png", {200, pgscenario::pngBytes(300, 100, 0xFFFF0000), "image/png"});
        s.backend().reply("/t2.png", {200, pgscenario::pngBytes(30, 30, 0xFF0000FF), "image/png"});
        s.backend().reply("/games/init", {200, config(s.backend().url("/t1.png")), "application/json"});
        s.start();
    }
    // Builds the configuration with one promotion and two tiles. Only the first tile's image and
    // the second tile's link can be varied, so a test can spoil one tile and use the other for
    // comparison.
    std::string config(const std::string& tile1, const std::string& click2 = "https://games.example/two") {
        return R"({"result":{"interstitial_freq":3,
            "ingame_promo":{"image_url":")" + s.backend().url("/promo.png") + R"(","click_url":"https://promo.example/p","campaign":"spring"},
            "more_games":{"one":{"campaign":"alpha","image_url":")" + tile1 + R"(","click_url":"https://games.example/one"},
                          "two":{"campaign":"beta","image_url":")" + s.backend().url("/t2.png") + R"(","click_url":")" + click2 + R"("}}}})";
    }
    // Gives null when the path finds nothing or finds something that is not a container, so
    // callers check the result before they use it.
    std::shared_ptr<pg::Container> holder(const char* path) {
        return std::dynamic_pointer_cast<pg::Container>(s.harness().find(path));
    }
    std::shared_ptr<pg::Container> sticker() {
        return std::dynamic_pointer_cast<pg::Container>(s.harness().find("PackageClass.gs_StickerLoader"));
    }
    pgscenario::HostScenario s;
};

TEST_F(HostPromo, TilesShowTheirImagesAndOpenTheirLinks) {
    s.toMenu();
    auto h0 = holder(kHolder0), h1 = holder(kHolder1);
    ASSERT_TRUE(h0 && h1);
    // A filled tile has two children, its own "mc" and the loaded picture after it. A blank tile
    // has only the first.
    ASSERT_EQ(h0->childCount(), 2u);
    ASSERT_EQ(h1->childCount(), 2u);
    EXPECT_FALSE(h0->child("mc")->visible());
    auto pic = std::dynamic_pointer_cast<pg::Picture>(h0->childAt(1));
    ASSERT_TRUE(pic);
    EXPECT_TRUE(pic->smoothing());
    // The image is 300 x 100, so the scale is the smaller of 150 / 300 = 0.5 and 100 / 100 = 1.
    EXPECT_DOUBLE_EQ(pic->scaleX(), 0.5) << "fitted into the 150 x 100 tile";

    // The tiles are tapped in reverse order, so the links and events below must follow the taps
    // and not the order of the configuration. The event's number is one more than the holder's:
    // holder_1 logs "Also Play 2".
    ASSERT_TRUE(s.tap(kHolder1));
    ASSERT_TRUE(s.tap(kHolder0));
    EXPECT_EQ(s.opened(), (Strings{"https://games.example/two", "https://games.example/one"}));
    auto& events = s.analyticsEvents();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], (pg::AnalyticsEvent{"Also Play 2", {{"Property", "beta"}}}));
    EXPECT_EQ(events.back(), (pg::AnalyticsEvent{"Also Play 1", {{"Property", "alpha"}}}));
}

TEST_F(HostPromo, TileLinkThatIsNotAWebAddressDoesNothing) {
    s.backend().reply("/games/init", {200, config(s.backend().url("/t1.png"), "javascript:alert(document.cookie)")});
    // The first configuration was already fetched at the start. This event makes the host ask
    // again, and the new answer has to be in before the menu builds its tiles.
    s.sendStageEvent("HIDEYOYO");
    s.settle();
    s.toMenu();
    ASSERT_TRUE(s.tap(kHolder1));
    EXPECT_TRUE(s.opened().empty());
    // A refused link is not logged as a click either.
    EXPECT_EQ(s.analytics(), Strings{"Start Game"});
}

TEST_F(HostPromo, TileImageThatFailsOrIsNoImageLeavesTheTileBlank) {
    // The reply succeeds and claims to be an image, so the failure comes only when its content is
    // read.
    s.backend().reply("/bad.png", {200, "<html>not an image</html>", "image/png"});
    s.backend().reply("/games/init", {200, config(s.backend().url("/bad.png"))});
    s.sendStageEvent("HIDEYOYO");
    s.settle();
    s.toMenu();
    auto h0 = holder(kHolder0);
    EXPECT_EQ(h0->childCount(), 1u);
    EXPECT_FALSE(h0->child("mc")->visible());
    // The other tile still gets its picture, so one bad image does not hold up the rest.
    EXPECT_EQ(holder(kHolder1)->childCount(), 2u);
}

TEST_F(HostPromo, ImageArrivingAfterTheMenuWasLeftIsDroppedAndEachVisitLoadsAfresh) {
    s.backend().reply("/t2.png", {200, pgscenario::pngBytes(30, 30, 0xFF0000FF), "image/png", 300});
    s.ms(5000);
    s.tap("PackageClass.tap_click");
    s.ms(1000);   // the menu is shown and the tiles start loading
    ASSERT_TRUE(s.openSlot(1));   // leaves before the slow image arrives
    s.settle();
    EXPECT_EQ(s.frameLabel(), "gameScreen");
    s.tapHome();
    s.answer("Yes");
    s.settle();
    // Each tile holds its "mc" and one picture. Had the image of the first visit been added late,
    // the second tile would have three children.
    EXPECT_EQ(holder(kHolder0)->childCount(), 2u);
    EXPECT_EQ(holder(kHolder1)->childCount(), 2u) << "only this visit's image";
    // One request for each of the two visits: the second does not reuse what the first one asked
    // for.
    EXPECT_EQ(s.requests("/t2.png").size(), 2u);
}

TEST(HostPromoBare, NoEntriesYetLoadNothingAndTileClicksDoNothing) {
    pgscenario::HostScenario bare;
    bare.start();
    bare.toMenu();
    EXPECT_TRUE(AdHelper::crossPromotion.empty());
    auto h0 = std::dynamic_pointer_cast<pg::Container>(bare.harness().find(kHolder0));
    ASSERT_TRUE(h0);
    EXPECT_EQ(h0->childCount(), 1u);
    EXPECT_FALSE(h0->child("mc")->visible());
    // The tap finds nothing to hit, so the event is then sent to the tile directly, to show that
    // even a click that did arrive would open and log nothing.
    EXPECT_FALSE(bare.tap(kHolder0)) << "a blank tile has nothing to tap";
    pg::Event click(pg::events::tap);
    h0->emit(click);
    EXPECT_TRUE(bare.opened().empty());
    EXPECT_EQ(bare.analytics(), Strings{"Start Game"});
}

TEST_F(HostPromo, StickerIsPreparedHiddenShownAtScaleSeventyPercentAndHidden) {
    s.toMenu();
    ASSERT_TRUE(AdHelper::getPromoImage() && AdHelper::getPromoImage()->picture());
    ASSERT_TRUE(s.openSlot(1));
    auto holder = sticker();
    ASSERT_TRUE(holder);
    // The picture is put in on entering the game while the holder is still hidden, so showing the
    // sticker has no download to wait for.
    ASSERT_EQ(holder->childCount(), 1u);
    EXPECT_FALSE(holder->visible());
    auto pic = std::dynamic_pointer_cast<pg::Picture>(holder->childAt(0));
    ASSERT_TRUE(pic);
    auto before = pic->image();
    s.sendStageEvent("SHOWYOYO");
    EXPECT_TRUE(holder->visible());
    EXPECT_DOUBLE_EQ(holder->scaleX(), 0.7);
    EXPECT_NE(pic->image(), before) << "a fresh copy of the promotion image";
    auto second = pic->image();
    s.sendStageEvent("SHOWYOYO");
    EXPECT_NE(pic->image(), second);
    // The scale is set, not multiplied: a second show leaves 0.7 and not 0.7 x 0.7 = 0.49.
    EXPECT_DOUBLE_EQ(holder->scaleY(), 0.7);

    ASSERT_TRUE(s.tap("PackageClass.gs_StickerLoader"));
    EXPECT_EQ(s.analytics().back(), "Promo Clicked");
    EXPECT_EQ(s.opened().back(), "https://promo.example/p");

    std::size_t requests = s.requests("/games/init").size();
    s.sendStageEvent("HIDEYOYO");
    EXPECT_FALSE(holder->visible());
    s.settle();
    // Hiding the sticker also fetches the configuration anew, exactly once. The request is counted
    // only after settling, since it is not finished when the event returns.
    EXPECT_EQ(s.requests("/games/init").size(), requests + 1);
}

TEST_F(HostPromo, StickerClickOfflineLogsThenAlerts) {
    s.toMenu();
    // The connection is lost after the configuration has loaded but before the game opens, so the
    // host knows the promotion and still puts no image in the holder.
    s.setOnline(false);
    ASSERT_TRUE(s.openSlot(1));
    auto holder = sticker();
    EXPECT_EQ(holder->childCount(), 0u) << "offline at the entry: no image";
    s.sendStageEvent("SHOWYOYO");
    EXPECT_TRUE(holder->visible());
    EXPECT_EQ(holder->childCount(), 0u);
    // Without an image the sticker has nothing to tap; the click handler still decides.
    pg::Event click(pg::events::tap);
    holder->emit(click);
    // The click is logged before the connection is checked, so it counts even though only the
    // alert follows.
    EXPECT_EQ(s.analytics().back(), "Promo Clicked");
    ASSERT_EQ(s.openDialogs().size(), 1u);
    EXPECT_EQ(s.openDialogs()[0].title, "Cannot Access Internet");
    EXPECT_TRUE(s.opened().empty());
}

TEST_F(HostPromo, HideYoYoRequestsTheConfigurationEvenWhenTheStickerWasNotShown) {
    // The sticker was never shown here, so the request depends on the event alone and not on
    // anything being hidden.
    std::size_t requests = s.requests("/games/init").size();
    s.sendStageEvent("HIDEYOYO");
    s.settle();
    EXPECT_EQ(s.requests("/games/init").size(), requests + 1);
}

}  // namespace
