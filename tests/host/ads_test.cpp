// The ad manager: interstitial counting, the back-end configuration, the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ad_helper.hpp"
#include "host_scenario.hpp"
#include "package_class.hpp"
#include "pg/base/log.hpp"
#include "pg/services/ads.hpp"

namespace {

using host::AdHelper;
using Strings = std::vector<std::string>;

// Brings the host to the menu, by which time the back end's first configuration has been applied.
// The counter and the configuration are static in AdHelper, so a test that depends on a certain
// count or frequency sets it itself.
class HostAds : public ::testing::Test {
protected:
    HostAds() {
        s.start();
        s.toMenu();
    }
    // What each of n requests did: "-", "fetch" (a video fetched) or "show" (an ad shown, then
    // closed by the player).
    Strings requests(int n) {
        Strings out;
        for (int i = 0; i < n; ++i) {
            // The ad log keeps growing, so only the lines added by this request are looked at.
            std::size_t from = pg::AdLog::lines().size();
            AdHelper::checkInterstitial();
            Strings lines(pg::AdLog::lines().begin() + long(from), pg::AdLog::lines().end());
            auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
            // A shown ad outranks a fetch, so a request that does both is reported as "show".
            out.push_back(has("video shown") || has("interstitial shown") ? "show" : has("video fetch") ? "fetch" : "-");
            // An ad left open would stand in the way of the next request. The millisecond gives a
            // fetched video time to become ready before it is wanted.
            pg::FullScreenAds::get().close();
            s.ms(1);
        }
        return out;
    }
    // The text goes into the JSON unquoted and unescaped, so a row can pass a fraction, a negative
    // number or a quoted string. "3" gives {"result":{"interstitial_freq":3}}.
    static void frequency(const std::string& n) { AdHelper::applyConfiguration(R"({"result":{"interstitial_freq":)" + n + "}}"); }
    pgscenario::HostScenario s;
};

TEST_F(HostAds, InterstitialCounterByFrequency) {
    struct Case {
        std::string n;
        Strings six;
    };
    // The request before the N-th fetches the video and the N-th shows it, after which the count
    // starts again. With N = 3 that is nothing, fetch, show. With N = 1 there is no request left
    // for a separate fetch, and each one shows. Values that are not positive whole numbers give
    // neither a fetch nor an ad.
    const Case cases[] = {
        {"1", {"show", "show", "show", "show", "show", "show"}},
        {"2", {"fetch", "show", "fetch", "show", "fetch", "show"}},
        {"3", {"-", "fetch", "show", "-", "fetch", "show"}},
        {"0", {"-", "-", "-", "-", "-", "-"}},
        {"-1", {"-", "-", "-", "-", "-", "-"}},
        {"2.5", {"-", "-", "-", "-", "-", "-"}},
        {R"("many")", {"-", "-", "-", "-", "-", "-"}},   // not a number
    };
    for (const auto& c : cases) {
        // A row that shows nothing leaves its count standing, which would shift the pattern of the
        // next row.
        AdHelper::_interstitialCount = 0;
        frequency(c.n);
        EXPECT_EQ(requests(6), c.six) << "N = " << c.n;
    }
}

TEST_F(HostAds, CountRunsOnAndMeetsALoweredOrRaisedFrequency) {
    // Requests are counted even while the frequency allows no ads, so the count reaches 20.
    frequency("0");
    EXPECT_EQ(requests(20), Strings(20, "-"));
    EXPECT_EQ(AdHelper::_interstitialCount, 20);

    frequency("3");
    // From 20 the count is already past 2, so the first request fetches and the second shows and
    // resets it. The other three are then an ordinary round: nothing, fetch, show.
    EXPECT_EQ(requests(5), (Strings{"fetch", "show", "-", "fetch", "show"}))
        << "a count already past N - 1 fetches first, then shows";

    // The next request makes the count 5, which is N - 1 and fetches; the one after makes it 6,
    // which shows and sets it back to 0.
    AdHelper::_interstitialCount = 4;
    frequency("6");
    EXPECT_EQ(requests(2), (Strings{"fetch", "show"}));
    EXPECT_EQ(AdHelper::_interstitialCount, 0);
}

TEST_F(HostAds, VideoWhenReadyElseInterstitial) {
    frequency("2");
    AdHelper::checkInterstitial();   // fetches
    s.ms(1);
    AdHelper::checkInterstitial();
    EXPECT_EQ(pg::AdLog::lines().back(), "video shown");
    pg::FullScreenAds::get().close();
    // From here a fetch brings no video, so the request that is due to show falls back to the
    // interstitial.
    pg::FullScreenAds::setVideoFills(false);
    AdHelper::checkInterstitial();
    s.ms(1);
    AdHelper::checkInterstitial();
    EXPECT_EQ(pg::AdLog::lines().back(), "interstitial shown");
}

TEST_F(HostAds, StageEventAndDirectCallCountAlike) {
    AdHelper::_interstitialCount = 0;
    // The event from the stage and the call by name must both reach the same counter, each adding
    // one.
    s.sendStageEvent("CHECKINTERSTITIAL");
    EXPECT_EQ(AdHelper::_interstitialCount, 1);
    EXPECT_TRUE(pg::Domain::host().call("PackageClass.checkInterstitial"));
    EXPECT_EQ(AdHelper::_interstitialCount, 2);
}

TEST_F(HostAds, FirstReplyOfTheBackEndSetsTheFrequency) {
    EXPECT_EQ(AdHelper::interstitialFrequency(), 3);
    auto config = s.requests("/games/init");
    // Exactly one request is expected: reaching the menu must not ask for the configuration twice.
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0].method, "GET");
    // The id carries a platform suffix here, while the sign-up form sends plain "pgv2".
    EXPECT_EQ(config[0].query, "game_id=pgv2_android");
    EXPECT_EQ(config[0].body, "");
}

TEST_F(HostAds, ConfigurationReplies) {
    // Gives every checked field a value of its own, so that a row can show whether a reply changed
    // it or left it alone.
    const std::string base = R"({"result":{"interstitial_freq":7,
        "ingame_promo":{"image_url":"","click_url":"http://base/link","campaign":"base"},
        "more_games":{"one":{"campaign":"c1","image_url":"http://base/1.png","click_url":"http://base/1"},
                      "two":{"campaign":"c2","image_url":"http://base/2.png","click_url":"http://base/2"}}}})";
    const double nan = std::nan("");
    struct Case {
        std::string body;
        double n;
        std::string link;
        std::string tile0, tile1;   // click_url, "" for an absent entry
    };
    // What a reply does to the frequency of 7 depends on how far it can be read. Text that is no
    // JSON, an empty body and a bare null set it to 3. Valid JSON without a result object leaves
    // it at 7. A result object without the key makes it NaN, a null there makes it 0, and the
    // string "4" is read as 4. A click address that is an object comes out as an empty link.
    const Case cases[] = {
        {"<html><body>502</body></html>", 3, "http://base/link", "http://base/1", "http://base/2"},
        {"", 3, "http://base/link", "http://base/1", "http://base/2"},
        {"null", 3, "http://base/link", "http://base/1", "http://base/2"},
        {R"({"other":1})", 7, "http://base/link", "http://base/1", "http://base/2"},
        {"[1,2]", 7, "http://base/link", "http://base/1", "http://base/2"},
        {"42", 7, "http://base/link", "http://base/1", "http://base/2"},
        {R"({"result":null})", 7, "http://base/link", "http://base/1", "http://base/2"},
        {R"({"result":"x"})", 7, "http://base/link", "http://base/1", "http://base/2"},
        {R"({"result":{}})", nan, "http://base/link", "http://base/1", "http://base/2"},
        {R"({"result":{"interstitial_freq":"4"}})", 4, "http://base/link", "http://base/1", "http://base/2"},
        {R"({"result":{"interstitial_freq":null}})", 0, "http://base/link", "http://base/1", "http://base/2"},
        // A missing or null promotion field is absent; the rest of the reply still applies.
        {R"({"result":{"interstitial_freq":5,"ingame_promo":{"click_url":"http://new/link"}}})", 5, "http://new/link",
         "http://base/1", "http://base/2"},
        {R"({"result":{"interstitial_freq":2,"ingame_promo":{"image_url":null,"click_url":"http://new/l"},
            "more_games":{"two":{"click_url":"http://new/2"}}}})", 2, "http://new/l", "http://base/1", "http://new/2"},
        // A tile the reply lacks keeps the earlier one.
        {R"({"result":{"interstitial_freq":6,"more_games":{"one":{"click_url":"http://new/1"},"two":null}}})", 6,
         "http://base/link", "http://new/1", "http://base/2"},
        {R"({"result":{"interstitial_freq":9,"ingame_promo":{"click_url":{"x":1}}}})", 9, "", "http://base/1", "http://base/2"},
    };
    for (const auto& c : cases) {
        // Applied anew for each row, since the values are static and would otherwise carry over
        // from the row before.
        AdHelper::applyConfiguration(base);
        AdHelper::applyConfiguration(c.body);
        SCOPED_TRACE(c.body);
        // NaN is not equal to itself, so EXPECT_EQ would fail even on the right result.
        if (std::isnan(c.n))
            EXPECT_TRUE(std::isnan(AdHelper::interstitialFrequency()));
        else
            EXPECT_EQ(AdHelper::interstitialFrequency(), c.n);
        EXPECT_EQ(AdHelper::getPromoLink(), c.link);
        // An absent entry gives "" and an entry without an address gives "?", so the two cannot be
        // confused.
        auto click = [](int i) {
            auto* e = AdHelper::crossPromotionEntry(i);
            return e ? e->click_url.value_or("?") : std::string();
        };
        EXPECT_EQ(click(0), c.tile0);
        EXPECT_EQ(click(1), c.tile1);
    }
}

TEST_F(HostAds, HugeOrFailedRepliesChangeNothingAndAreTraced) {
    // The first reply is 3 MiB of opening braces with status 200. Had it been handed on as a
    // configuration, the unreadable text would have set the frequency to 3; that 5 remains shows
    // it was dropped as a failed request.
    for (auto reply : {pgtest::CannedReply{200, std::string(3 << 20, '{')}, pgtest::CannedReply{503, "busy"}}) {
        AdHelper::applyConfiguration(R"({"result":{"interstitial_freq":5}})");
        // Without this the message from the first round would satisfy the check in the second.
        pg::log::clearRecent();
        s.backend().reply("/games/init", reply);
        // This event makes the host ask for the configuration again, and so meet the prepared
        // reply.
        s.sendStageEvent("HIDEYOYO");
        s.settle();
        EXPECT_EQ(AdHelper::interstitialFrequency(), 5) << reply.status;
        auto lines = pg::log::recent();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](auto& l) { return l.find("configuration request failed") != std::string::npos; }));
    }
}

TEST_F(HostAds, FirstReplyWithoutMoreGamesLeavesNoTiles) {
    AdHelper::applyConfiguration(R"({"result":{"interstitial_freq":2}})");
    EXPECT_TRUE(AdHelper::crossPromotion.empty());
    // Asking for an entry of the empty list has to give null, not read beyond its end.
    EXPECT_EQ(AdHelper::crossPromotionEntry(0), nullptr);
}

TEST_F(HostAds, PromotionImageIsFetchedOverTheWebOnly) {
    s.backend().reply("/promo.png", {200, pgscenario::pngBytes(40, 20, 0xFFFF0000), "image/png"});
    std::string image = s.backend().url("/promo.png");
    AdHelper::applyConfiguration(R"({"result":{"ingame_promo":{"image_url":")" + image + R"("}}})");
    // Held on to, because the same object is expected to receive its picture once the download is
    // done.
    auto first = AdHelper::getPromoImage();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->picture()) << "current at once, without content until it arrives";
    s.settle();
    ASSERT_TRUE(first->picture());
    EXPECT_EQ(first->picture()->image()->width(), 40);

    AdHelper::applyConfiguration(R"({"result":{"ingame_promo":{"image_url":")" + image + R"("}}})");
    // The comparison is of objects: a repeated address makes a new image, and the request count
    // below confirms the second download.
    EXPECT_NE(AdHelper::getPromoImage(), first) << "the same address is fetched again";
    s.settle();
    EXPECT_EQ(s.requests("/promo.png").size(), 2u);

    auto current = AdHelper::getPromoImage();
    AdHelper::applyConfiguration(R"({"result":{"ingame_promo":{"image_url":""}}})");
    EXPECT_EQ(AdHelper::getPromoImage(), current) << "an empty address keeps the earlier image";

    // An address that is not on the web replaces the current image by one without a picture,
    // unlike an empty address, which changes nothing. The unchanged request count shows that
    // nothing was sent either.
    std::size_t before = s.requests().size();
    AdHelper::applyConfiguration(R"({"result":{"ingame_promo":{"image_url":"file:///etc/passwd"}}})");
    s.ms(1);
    s.settle();
    EXPECT_FALSE(AdHelper::getPromoImage()->picture());
    EXPECT_EQ(s.requests().size(), before);
}

TEST_F(HostAds, BannerCentredVerticallyForTheBottomAlignmentAndHiddenInTheBackground) {
    auto banner = AdHelper::banner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->unitId(), "tablet123456789abcdef0123456789a") << "a 1280 x 720 screen at 160 dpi is a tablet";
    s.sendStageEvent("SHOWBOTBANNER");
    EXPECT_EQ(banner->x(), 480);
    // On a screen 720 high this is the middle, not the lower edge.
    EXPECT_EQ(banner->y(), 335);
    EXPECT_TRUE(banner->shown());
    s.sendStageEvent("SHOWTOPBANNER");
    EXPECT_EQ(banner->y(), 0);
    s.deactivate();
    EXPECT_FALSE(banner->shown());
    // Coming back restores both the visibility and the last position, here the top.
    s.activate();
    EXPECT_TRUE(banner->shown());
    EXPECT_EQ(banner->y(), 0);
    s.sendStageEvent("HIDEBANNER");
    // After HIDEBANNER a trip to the background must not bring the banner back.
    s.deactivate();
    s.activate();
    EXPECT_FALSE(banner->shown());
}

// Stands outside the fixture because that one starts a host with the default screen, and the
// options must be set before the scenario is built. 800 x 480 at 240 dpi is about 3.3 by 2 inches,
// against 8 by 4.5 for the tablet case.
TEST(HostAdsUnits, PhoneScreenTakesThePhoneUnit) {
    pgscenario::ScenarioOptions o;
    o.screenWidth = 800;
    o.screenHeight = 480;
    o.screenDpi = 240;
    pgscenario::HostScenario s(o);
    s.start();
    EXPECT_TRUE(host::PackageClass::isPhone);
    EXPECT_EQ(AdHelper::banner()->unitId(), "phone0123456789abcdef0123456789ab");
}

}  // namespace
