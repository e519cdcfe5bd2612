/*
 * Feeds tokens, messages and launches into the push client singleton and checks which events come
 * out, and in what order. The fixture's listeners flatten each event to a string in one shared
 * list, so a test can compare the whole sequence at once. Tokens and messages injected before a
 * sender is registered are held, then handed over on registration; later ones arrive immediately.
 * The client outlives each test, so it is reset before and after.
 */
#include "pg/services/push.hpp"

#include <gtest/gtest.h>

#include "harness.hpp"
#include "pg/base/json.hpp"
#include "pg/base/log.hpp"
#include "pg/runtime/app.hpp"

namespace {

using pg::PushClient;
using pg::Value;

bool loggedWith(const std::string& part) {
    for (const std::string& line : pg::log::recent())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// What the push client handed over, in order: "token:<t>", "message:<payload as JSON>", "failed".
class PushTest : public ::testing::Test {
protected:
    void SetUp() override {
        PushClient::get().reset();
        auto& c = PushClient::get();
        // The handlers capture this, so none may run once the fixture is gone.
        c.listen(pg::events::pushToken, pg::Handler::token(this, "token", [this](pg::Event& e) {
                     seen.push_back("token:" + e.text);
                 }));
        c.listen(pg::events::pushMessage, pg::Handler::token(this, "message", [this](pg::Event& e) {
                     seen.push_back(e.data.isUndefined() ? "message:none" : "message:" + pg::toJson(e.data));
                 }));
        c.listen(pg::events::failed, pg::Handler::token(this, "failed", [this](pg::Event& e) {
                     seen.push_back("failed");
                     EXPECT_FALSE(e.text.empty());
                 }));
    }
    void TearDown() override { PushClient::get().reset(); }
    pgtest::Harness h;
    std::vector<std::string> seen;
};

TEST_F(PushTest, RegistrationNeedsASenderAndThenHandsOverTheTokenAtOnce) {
    PushClient::injectToken("tok-1:AB_c.d");
    EXPECT_TRUE(seen.empty());

    PushClient::get().registerDevice("");
    EXPECT_FALSE(PushClient::get().registered());
    EXPECT_EQ(seen, std::vector<std::string>{"failed"});

    // The refused empty sender did not use up the held token: tok-1 still arrives, ahead of tok-2.
    PushClient::get().registerDevice("123456789012");
    PushClient::injectToken("tok-2");
    EXPECT_EQ(seen, (std::vector<std::string>{"failed", "token:tok-1:AB_c.d", "token:tok-2"}));
    EXPECT_FALSE(loggedWith("tok-1"));
    EXPECT_FALSE(loggedWith("tok-2"));
    EXPECT_FALSE(loggedWith("123456789012"));
}

TEST_F(PushTest, TokensThatNoDeviceTokenLooksLikeAreRefusedUnshown) {
    PushClient::get().registerDevice("123456789012");
    // One case each for empty, space, ampersand with equals sign, newline, question mark and
    // excessive length; colon, underscore, dot and hyphen pass in the test above.
    const std::vector<std::string> badTokens{"", "a b", "abc&registration_id=x", "line\nbreak", "q?x",
                                              std::string(5000, 'a')};
    for (const std::string& bad : badTokens) {
        SCOPED_TRACE(bad.substr(0, 20));
        // Without this, the "refused" line of the previous token would satisfy the check for this
        // one.
        pg::log::clearRecent();
        PushClient::injectToken(bad);
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(loggedWith("refused"));
        // An empty string is found in every log line, so the check would fail on the refusal
        // itself.
        if (!bad.empty()) {
            EXPECT_FALSE(loggedWith(bad));
        }
    }
}

TEST_F(PushTest, MessagesWaitForRegistrationAndCarryOnlyObjectPayloads) {
    PushClient::injectToken("t");
    PushClient::injectMessage(R"({"badge":0})");
    // Text that does not parse and JSON that is not an object still produce an event, but with
    // undefined data, hence "message:none".
    PushClient::injectMessage("not json");
    PushClient::injectMessage("[1,2]");
    EXPECT_TRUE(seen.empty());

    PushClient::get().registerDevice("123456789012");
    PushClient::injectMessage(R"({"badge":"3","open_url":"http://x.example/"})");
    EXPECT_EQ(seen, (std::vector<std::string>{"token:t", R"(message:{"badge":0})", "message:none", "message:none",
                                              R"(message:{"badge":"3","open_url":"http://x.example/"})"}));
}

TEST_F(PushTest, LaunchFromANotificationInvokesTheAppWithOpenUrl) {
    std::string reason;
    Value args;
    pg::App::get().listen(pg::events::invoke, pg::Handler::token(this, "invoke", [&](pg::Event& e) {
                              reason = e.text;
                              args = e.data;
                          }));
    PushClient::injectLaunch(R"({"badge":3,"open_url":"https://x.example/"})");
    EXPECT_EQ(reason, "openUrl");
    ASSERT_EQ(args.size(), 1u);
    // The payload arrives as one unparsed string argument, not as an object.
    EXPECT_EQ(args.at(0), Value(R"({"badge":3,"open_url":"https://x.example/"})"));
}

}  // namespace
