// Push registration, badges from push messages and launches, and the launch's link.
#include <gtest/gtest.h>

#include <algorithm>

#include "android_pns_helper.hpp"
#include "host_scenario.hpp"
#include "pg/base/json.hpp"
#include "pg/base/log.hpp"
#include "pg/services/push.hpp"

namespace {

using host::AndroidPNSHelper;

// The token is handed over through the scenario's options, so it is already there when start()
// runs and the report can be part of the start itself.
pgscenario::ScenarioOptions withToken(const std::string& token) {
    pgscenario::ScenarioOptions o;
    o.pushToken = token;
    return o;
}

// Looks only at what the log's recent buffer still holds. The answer therefore covers everything
// since the last clearRecent(), and a test that wants to judge a single step has to clear the
// buffer just before it.
bool logMentions(const std::string& text) {
    auto lines = pg::log::recent();
    return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
}

// Whether the push side said in the debug log that it ignored something.
bool tracedPush() { return logMentions("push: "); }

TEST(HostPush, TokenIsReportedOnceAndAgainOnlyWhenItChanges) {
    pgscenario::HostScenario s(withToken("tokenT"));
    s.start();
    auto reports = s.requests("/android_devices/add");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].method, "GET");
    // The order of the parameters is part of the check. This first report has no
    // old_registration_id; after a token change it appears between registration_id and app_id.
    EXPECT_EQ(reports[0].query, "&registration_id=tokenT&app_id=59&app_version=1.1&apns_env=production");
    EXPECT_EQ(s.store("gcmSO", "regId"), pg::Value("tokenT"));

    s.restart();   // the same token: nothing to report
    // The request list runs on across restarts, so a count that stays at 1 means the second start
    // sent nothing.
    EXPECT_EQ(s.requests("/android_devices/add").size(), 1u);

    pg::PushClient::injectToken("tokenU");   // the push service hands over a new token
    s.settle();
    reports = s.requests("/android_devices/add");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].query,
              "&registration_id=tokenU&old_registration_id=tokenT&app_id=59&app_version=1.1&apns_env=production");
    EXPECT_EQ(s.store("gcmSO", "regId"), pg::Value("tokenU"));
    // After the change the store holds tokenU, while lastregId() gives the token before it, the
    // same one that went out as old_registration_id.
    EXPECT_EQ(AndroidPNSHelper::getInstance().lastregId(), "tokenT");
    // Neither the token nor the report's path may reach the debug log.
    EXPECT_FALSE(logMentions("tokenU"));
    EXPECT_FALSE(logMentions("android_devices"));
}

TEST(HostPush, FailedReportIsMadeAgainAtTheNextStart) {
    pgscenario::HostScenario s(withToken("tokenT"));
    // The reply has to be in place before start(), because the report goes out during it.
    s.backend().reply("/android_devices/add", {500, "down"});
    s.start();
    EXPECT_EQ(s.requests("/android_devices/add").size(), 1u);
    // The token is stored only after a report that succeeded. With the 500 nothing is stored, so
    // the next start takes the token for unreported and sends it again.
    EXPECT_TRUE(s.store("gcmSO", "regId").isUndefined());
    s.backend().reply("/android_devices/add", {200, "ok"});
    s.restart();
    EXPECT_EQ(s.requests("/android_devices/add").size(), 2u);
    EXPECT_EQ(s.store("gcmSO", "regId"), pg::Value("tokenT"));
}

TEST(HostPush, QueryValuesArePercentEncodedInTheirOrder) {
    pgscenario::ScenarioOptions o = withToken("ab:cd.ef");
    // The space, the ampersand and the equals sign would break up the query if they went out raw.
    // "5 9&x=1" must become 5%209%26x%3D1, with %20 and not a plus for the space, while the dot in
    // the token stays as it is.
    o.settings = {{"push.appId", "5 9&x=1"}, {"push.environment", "pro/duction"}};
    pgscenario::HostScenario s(o);
    s.start();
    auto reports = s.requests("/android_devices/add");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].query, "&registration_id=ab%3Acd.ef&app_id=5%209%26x%3D1&app_version=1.1&apns_env=pro%2Fduction");
    // The decoded parameter has to give back the setting exactly, so encoding twice would fail
    // here too.
    EXPECT_EQ(reports[0].params.at("app_id"), "5 9&x=1");
}

// A token is present, so only the sender setting can account for the missing request.
TEST(HostPush, NoSenderNoRegistration) {
    pgscenario::ScenarioOptions o = withToken("tokenT");
    o.settings = {{"push.senderId", ""}};
    pgscenario::HostScenario s(o);
    s.start();
    EXPECT_TRUE(s.requests("/android_devices/add").empty());
}

TEST(HostPush, BadgesFromPushMessages) {
    pgscenario::HostScenario s;
    s.start();
    struct Case {
        std::string payload;
        pg::Value stored;   // undefined: what was there stays
        bool traced = false;   // a debug line says what was ignored
    };
    // The badge is kept as text even when the message carries a number, so 2.5 ends up as "2.5". A
    // null badge or no badge at all is an ordinary message and leaves no trace, unlike a badge of
    // the wrong type.
    const Case cases[] = {
        {R"({"badge":3})", "3"},
        {R"({"badge":0})", "0"},
        {R"({"badge":"7"})", "7"},
        {R"({"badge":2.5})", "2.5"},
        {R"({"badge":{"n":1}})", {}, true},   // neither a number nor a text
        {R"({"badge":[1]})", {}, true},
        {R"({"badge":true})", {}, true},
        {R"({"badge":null})", {}},
        {R"({"alert":"hi"})", {}},
        {"not json", {}, true},
        {"[1,2]", {}, true},
        {R"({"badge":3,"pad":")" + std::string(200'000, 'x') + R"("})", {}, true},   // over the size limit
    };
    for (const auto& c : cases) {
        // Each case starts from a known badge, which tells "left alone" apart from "stored", and
        // from an empty log, so that tracedPush() speaks for this payload only.
        AndroidPNSHelper::getInstance().setBadge("before");
        pg::log::clearRecent();
        s.injectPushMessage(c.payload);
        // Keeps the 200,000 character payload out of a failure message.
        const std::string shown = c.payload.substr(0, 40);
        pg::Value expected = c.stored.isUndefined() ? pg::Value("before") : c.stored;
        EXPECT_EQ(s.store("gcmSO", "badgeNumber"), expected) << shown;
        EXPECT_EQ(tracedPush(), c.traced) << shown;
    }
}

// Launches are stricter than push messages about a zero: the number 0 leaves the badge alone here,
// while the text "0" is stored. A link that is refused, such as a javascript or file address or a
// number, leaves no debug line, and neither does a launch for another reason.
TEST(HostPush, LaunchPayloads) {
    pgscenario::ScenarioOptions o;
    o.online = false;   // a launch's link opens without a connectivity test
    pgscenario::HostScenario s(o);
    s.start();
    struct Case {
        std::string reason;
        pg::Value arguments;
        pg::Value badge;        // undefined: unchanged
        std::string opened;     // "" : nothing opened
        bool traced = false;    // a debug line says what was ignored
    };
    // A launch carries its payload as the first text in a list of arguments. The cases with an
    // empty list or a bare text break that form on purpose.
    auto one = [](const char* text) { return pg::Value::array({pg::Value(text)}); };
    const Case cases[] = {
        {"openUrl", one(R"({"badge":3,"open_url":"https://promo.example/x"})"), "3", "https://promo.example/x"},
        {"openUrl", one(R"({"badge":0,"open_url":""})"), {}, ""},
        {"openUrl", one(R"({"badge":"0"})"), "0", ""},
        {"openUrl", one(R"({"badge":{"x":1}})"), {}, "", true},
        {"openUrl", one(R"j({"open_url":"javascript:alert(1)"})j"), {}, ""},
        {"openUrl", one(R"({"open_url":"file:///etc/passwd"})"), {}, ""},
        {"openUrl", one(R"({"open_url":42})"), {}, ""},
        {"openUrl", one("not json"), {}, "", true},
        {"openUrl", one(R"([{"badge":3}])"), {}, "", true},
        {"openUrl", one("7"), {}, "", true},
        {"openUrl", one((R"({"badge":3,"pad":")" + std::string(100'000, 'x') + R"("})").c_str()), {}, "", true},
        {"openUrl", pg::Value::array(), {}, "", true},
        {"openUrl", pg::Value("a text, not a list"), {}, "", true},
        {"otherReason", one(R"({"badge":5,"open_url":"https://promo.example/y"})"), {}, ""},
    };
    for (const auto& c : cases) {
        AndroidPNSHelper::getInstance().setBadge("before");
        // The list of opened links grows from case to case, so each case compares with the length
        // it found.
        std::size_t opened = s.opened().size();
        pg::log::clearRecent();
        s.injectLaunch(c.reason, c.arguments);
        SCOPED_TRACE(c.reason + " " + pg::toJson(c.arguments).substr(0, 60));
        EXPECT_EQ(tracedPush(), c.traced);
        EXPECT_EQ(s.store("gcmSO", "badgeNumber"), c.badge.isUndefined() ? pg::Value("before") : c.badge);
        if (c.opened.empty()) {
            EXPECT_EQ(s.opened().size(), opened);
        } else {
            ASSERT_EQ(s.opened().size(), opened + 1);
            EXPECT_EQ(s.opened().back(), c.opened);
        }
    }
}

// The badge is first set to 4, so a reset that did not reach the store could bring the 4 back with
// the restart.
TEST(HostPush, ResetBadgeLastsAcrossAStart) {
    pgscenario::HostScenario s;
    s.start();
    s.injectPushMessage(R"({"badge":4})");
    AndroidPNSHelper::getInstance().resetBadge();
    EXPECT_FALSE(AndroidPNSHelper::getInstance().getBadge());
    s.restart();
    EXPECT_FALSE(AndroidPNSHelper::getInstance().getBadge());
}

}  // namespace
