// The stage-event hub's links and forms, the rating prompt and the connectivity flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "android_pns_helper.hpp"
#include "feed_back_popup.hpp"
#include "host_scenario.hpp"
#include "package_class.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/browser.hpp"
#include "pg/services/immersive.hpp"

namespace {

using host::PackageClass;
using Strings = std::vector<std::string>;

const char* const kOffline = "Cannot Access Internet";

pgscenario::ScenarioOptions offline() {
    pgscenario::ScenarioOptions o;
    o.online = false;
    return o;
}

class HostLinks : public ::testing::Test {
protected:
    // The options are a parameter so that a derived fixture can start the host under other
    // conditions. They have to be known here, since this constructor already runs the host up to
    // the menu.
    explicit HostLinks(pgscenario::ScenarioOptions o = {}) : s(std::move(o)) {
        s.start();
        s.toMenu();
    }
    // Counts the forms among the host's direct children by their type, so several open at once are
    // all counted.
    int forms() {
        int n = 0;
        for (auto& c : s.host().children())
            if (dynamic_cast<host::FeedBackPopup*>(c.get())) ++n;
        return n;
    }
    pgscenario::HostScenario s;
};

TEST_F(HostLinks, RatingPromptComesOnlyFromCountedEventsAndItsAnswersAreLogged) {
    auto rating = s.host().ratingClient();
    ASSERT_TRUE(rating);
    // With the automatic prompt off, the stage event is the only thing here that can bring the
    // question up.
    EXPECT_FALSE(rating->autoPrompt());
    // Four events stay below the threshold, and the fifth, sent after the check, opens the prompt.
    for (int i = 0; i < 4; ++i) s.sendStageEvent("RATEAPP");
    EXPECT_TRUE(s.openDialogs().empty());
    s.sendStageEvent("RATEAPP");
    ASSERT_EQ(s.openDialogs().size(), 1u);
    EXPECT_EQ(s.openDialogs()[0].title, "Rate This App");
    EXPECT_EQ(s.openDialogs()[0].message, "If you like this app, please rate it!");
    EXPECT_EQ(s.openDialogs()[0].buttons, (Strings{"Rate Now", "Ask Me Later", "Don't ask again"}));
    ASSERT_TRUE(s.answer("Ask Me Later"));
    // After "Ask Me Later" a single further event brings the prompt back; the player is not given
    // another five.
    s.sendStageEvent("RATEAPP");
    ASSERT_TRUE(s.answer("Rate Now"));
    EXPECT_EQ(s.analytics(), (Strings{"Start Game", "RatePopup Show", "RatePopup Later Clicked", "RatePopup Show",
                                      "RatePopup Rate Clicked"}));
    // Taken after "Rate Now", so an unchanged number shows that the event was ignored and not
    // merely counted without a prompt.
    int counted = rating->eventCount();
    s.sendStageEvent("RATEAPP");
    EXPECT_EQ(rating->eventCount(), counted) << "a rated version counts nothing";
    EXPECT_TRUE(s.openDialogs().empty());
}

TEST_F(HostLinks, NeverAnswerIsLogged) {
    // The fifth event opens the prompt, which the answer below needs.
    for (int i = 0; i < 5; ++i) s.sendStageEvent("RATEAPP");
    ASSERT_TRUE(s.answer("Don't ask again"));
    EXPECT_EQ(s.analytics().back(), "RatePopup Never Clicked");
}

TEST_F(HostLinks, RateUsStoresGeekBoolBeforeTheStorePageOpens) {
    pg::Value atOpen;
    // The opener runs at the moment the page is opened and reads the store on disk right then.
    // Reading it after the event would only show that the value was written at some time, not that
    // it was written first.
    pg::Browser::setOpener([&](const std::string&) {
        atOpen = s.storeOnDisk("LevelData", "geekBool");
        return true;
    });
    s.sendStageEvent("RATEUS");
    EXPECT_EQ(atOpen, pg::Value(true));
    EXPECT_EQ(s.opened().back(), "market://details?id=air." + pg::App::get().applicationId());
    EXPECT_EQ(s.analytics().back(), "Rate Us");
}

TEST_F(HostLinks, MoreGamesOpensThePortalAndResetsTheBadge) {
    // A badge is set first, so that its absence at the end is the work of the event.
    host::AndroidPNSHelper::getInstance().setBadge("5");
    s.sendStageEvent("SHOWMOREGAMES");
    EXPECT_EQ(s.analytics().back(), "More Games");
    EXPECT_EQ(s.opened().back(),
              "https://www.petalgrove.example/?utm_source=game&utm_medium=petalgrove_2_android&utm_campaign=android_more_games");
    EXPECT_FALSE(host::AndroidPNSHelper::getInstance().getBadge());
}

TEST_F(HostLinks, FeedbackOpensAFormOnTopEachTimeAndTheDownKeyAsks) {
    s.sendStageEvent("FEEDBACK");
    s.sendStageEvent("FEEDBACK");
    EXPECT_EQ(forms(), 2);
    // The newest form is the last child, so it is drawn above the form that was already open.
    EXPECT_EQ(s.host().childAt(s.host().childCount() - 1), s.host().lastFeedBack());
    s.pressDown();
    EXPECT_EQ(forms(), 3);
    // The Down key goes through the same stage event as the game's own request, which is why three
    // are recorded although the test sent two.
    EXPECT_EQ(std::count(s.stageEvents().begin(), s.stageEvents().end(), "FEEDBACK"), 3);
    s.pressBack();   // any other key changes nothing
    // Back has put up the quit question. It is answered so that no dialog is left open, and the
    // number of forms stays at three.
    s.answer("No");
    EXPECT_EQ(forms(), 3);
}

TEST_F(HostLinks, UnknownStageEventsChangeNothing) {
    std::size_t children = s.host().childCount();
    // Names are matched exactly: the last one differs from the real event only in its case and
    // still does nothing.
    for (const char* name : {"HIDEPBANNER", "SHOWPYOYO", "showtopbanner"}) s.sendStageEvent(name);
    EXPECT_EQ(s.host().childCount(), children);
    EXPECT_TRUE(s.openDialogs().empty());
    EXPECT_EQ(s.analytics(), Strings{"Start Game"});
}

TEST_F(HostLinks, NetworkChangeMakesAFreshMonitorAndStopsTheOldOne) {
    EXPECT_TRUE(PackageClass::netConnectionAvailable);
    // The old monitor is kept so that it can be asked whether it still runs after the host has
    // replaced it.
    auto first = s.host().monitor();
    s.setOnline(false);
    EXPECT_NE(s.host().monitor(), first);
    EXPECT_FALSE(first->running());
    EXPECT_FALSE(PackageClass::netConnectionAvailable);
    // Counted while offline. Coming back online may add exactly one request; two would mean that a
    // replaced monitor was still probing.
    std::size_t probes = s.requests("/probe").size();
    s.setOnline(true);
    EXPECT_TRUE(PackageClass::netConnectionAvailable);
    EXPECT_EQ(s.requests("/probe").size(), probes + 1) << "only the current monitor probes";
}

TEST_F(HostLinks, OfflineAlertOkRestoresFullScreenUnlessImmersive) {
    s.setOnline(false);
    for (bool immersive : {false, true}) {
        pg::Immersive::setAvailable(immersive);
        // Full screen is switched off in each pass so that the effect of Ok can be seen. Without
        // immersive mode Ok turns it on again; with it the stage stays as it was set here.
        s.harness().stage().setFullScreen(false);
        s.sendStageEvent("RATEUS");
        ASSERT_TRUE(s.answer("Ok"));
        EXPECT_EQ(s.harness().stage().fullScreen(), !immersive);
    }
}

TEST_F(HostLinks, LinkWithNothingToOpenItTellsThePlayer) {
    // An opener that returns false stands for a device with no app for the link, which the host
    // has to tell the player.
    pg::Browser::setOpener([](const std::string&) { return false; });
    for (const char* event : {"RATEUS", "SHOWMOREGAMES"}) {
        s.harness().stage().setFullScreen(false);
        s.sendStageEvent(event);
        auto open = s.openDialogs();
        ASSERT_EQ(open.size(), 1u) << event;
        EXPECT_EQ(open[0].title, "Cannot Open Link");
        EXPECT_EQ(open[0].buttons, Strings{"Ok"});
        ASSERT_TRUE(s.answer("Ok"));
        EXPECT_TRUE(s.harness().stage().fullScreen()) << "closed as the host's other alerts close";
    }
    // This address is refused by its kind, so although the call also returns false, no alert may
    // follow.
    EXPECT_FALSE(pg::Browser::open("javascript:alert(1)"));
    EXPECT_TRUE(s.openDialogs().empty()) << "a refused address is not a missing opener";
}

class HostOffline : public HostLinks {
protected:
    // The host is offline from its very start, not only from the menu on, because the base
    // constructor starts it with these options.
    HostOffline() : HostLinks(offline()) {}
};

TEST_F(HostOffline, EveryNetworkFeatureShowsTheOfflineAlert) {
    // The badge has to survive the loop: opening the portal would reset it, so its value shows at
    // the end that the link was not followed.
    host::AndroidPNSHelper::getInstance().setBadge("5");
    struct Case {
        std::string name;
        std::function<void()> act;
        Strings analytics;
    };
    const Case cases[] = {
        {"RATEUS", [&] { s.sendStageEvent("RATEUS"); }, {}},
        {"SHOWMOREGAMES", [&] { s.sendStageEvent("SHOWMOREGAMES"); }, {}},
        {"FEEDBACK", [&] { s.sendStageEvent("FEEDBACK"); }, {}},
        {"Down key", [&] { s.pressDown(); }, {}},
        {"tile", [&] { s.tap("PackageClass.levelSelect.firstScreen.cp_mc.holder_0"); }, {}},
    };
    for (const auto& c : cases) {
        // The number of logged events is compared for each case, so a feature that is refused
        // offline may not be logged as used.
        std::size_t events = s.analytics().size();
        c.act();
        auto open = s.openDialogs();
        ASSERT_EQ(open.size(), 1u) << c.name;
        EXPECT_EQ(open[0].title, kOffline);
        EXPECT_EQ(open[0].message, "Please check your internet connection and try again");
        EXPECT_EQ(open[0].buttons, Strings{"Ok"});
        EXPECT_EQ(s.analytics().size(), events) << c.name;
        // Closing the alert lets the next case find exactly one dialog, its own.
        ASSERT_TRUE(s.answer("Ok"));
    }
    EXPECT_EQ(forms(), 0);
    EXPECT_TRUE(s.opened().empty());
    // The alert has to come before any effect: no form, no opened page and no stored rating flag
    // is left behind by the cases above.
    EXPECT_FALSE(PackageClass::geekBool);
    EXPECT_EQ(host::AndroidPNSHelper::getInstance().getBadge(), "5");
}

}  // namespace
