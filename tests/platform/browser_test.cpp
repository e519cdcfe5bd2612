/*
 * Checks which addresses Browser::open passes on, using a hook in place of the real opener. The
 * hook collects what it receives and returns a result the test chooses. Browser's hook and record
 * of opened addresses, like the log, are shared by the whole process, so the fixture resets them
 * around each test.
 */
#include "pg/services/browser.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "pg/base/log.hpp"

namespace {

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        pg::log::setEcho(false);
        pg::log::clearRecent();
        pg::Browser::clearOpened();
        // The hook captures this fixture, so it has to be removed in TearDown before the fixture
        // is destroyed.
        pg::Browser::setOpener([this](const std::string& address) {
            hooked.push_back(address);
            return answer;
        });
    }
    void TearDown() override {
        pg::Browser::setOpener({});
        pg::Browser::clearOpened();
        pg::log::setEcho(true);
    }

    std::vector<std::string> hooked;
    // What the hook returns to Browser::open; false plays the part of an opener that failed.
    bool answer = true;
};

TEST_F(BrowserTest, OpensHttpAndExplicitlyAllowedSchemes) {
    EXPECT_TRUE(pg::Browser::open("http://example.com/a"));
    EXPECT_TRUE(pg::Browser::open("HTTPS://example.com/b?x=1"));
    EXPECT_TRUE(pg::Browser::open("market://details?id=org.example", {"market"}));
    // Schemes compare without regard to case, both in the address and in the caller's list, and
    // any entry of the list may match.
    EXPECT_TRUE(pg::Browser::open("Market://details?id=org.example", {"other", "MARKET"}));
    const std::vector<std::string> want{"http://example.com/a", "HTTPS://example.com/b?x=1",
                                        "market://details?id=org.example", "Market://details?id=org.example"};
    // The hook gets the addresses as written, so "HTTPS" is not lowered on the way.
    EXPECT_EQ(hooked, want);
    EXPECT_EQ(pg::Browser::opened(), want);
}

TEST_F(BrowserTest, OpenerFailureIsReportedButStillRecorded) {
    answer = false;
    EXPECT_FALSE(pg::Browser::open("https://example.com"));
    EXPECT_EQ(pg::Browser::opened(), std::vector<std::string>{"https://example.com"});
}

TEST_F(BrowserTest, RefusesOtherAddressesAndLogsOnlyTheScheme) {
    struct Case {
        std::string address;
        std::string_view extra;  // the one scheme this caller allows, "" for none
        std::string logged;
    };
    const Case cases[] = {
        {"javascript:alert(document.cookie)", "", "javascript"},
        {"JavaScript:alert(1)", "javascript", "javascript"},  // never, even when listed
        {"file:///etc/passwd", "", "file"},
        {"intent://scan/#Intent;scheme=zxing;end", "intent", "intent"},
        {"data:text/html,<b>x</b>", "", "data"},
        {"market://details?id=org.example", "", "market"},  // not listed by this caller
        {"market:", "market", "market"},  // nothing after the scheme
        {"market://details?id=a b", "market", "market"},
        {"http://", "", "http"},
        {"www.example.com/secret-token", "", "(none)"},
    };
    for (const Case& c : cases) {
        // The log is emptied per case so that the comparison below covers exactly the line this
        // refusal wrote.
        pg::log::clearRecent();
        EXPECT_FALSE(pg::Browser::open(c.address, {c.extra})) << c.address;
        // Comparing the whole log, not searching it, proves that no other part of the address was
        // written. The scheme is logged in lower case: "JavaScript:alert(1)" gives "javascript".
        EXPECT_EQ(pg::log::recent(), std::vector<std::string>{"refused to open a link with scheme " + c.logged}) << c.address;
    }
    // Refused addresses reach neither the hook nor the record, unlike those whose opener failed.
    EXPECT_TRUE(hooked.empty());
    EXPECT_TRUE(pg::Browser::opened().empty());
}

}  // namespace
