#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness.hpp"
#include "loopback_server.hpp"
#include "pg/fetch.hpp"
#include "pg/http_client.hpp"
#include "pg/player.hpp"

namespace {

// Replies that take far longer in real time than the whole headless run takes on its clock.
struct HeadlessRunTest : ::testing::Test {
    HeadlessRunTest() {
        for (const char* path : {"/first", "/second", "/third"})
            server.reply(path, {.body = path + 1, .delayMs = 150});
    }
    void TearDown() override { EXPECT_EQ(pg::HttpClient::instance().active(), 0u); }

    // Sends a request and notes "<body>@<ms>" for the reply, then runs next (if any) from the
    // reply's listener.
    void send(const std::string& path, std::function<void()> next = nullptr) {
        auto f = pg::Fetch::get(server.url(path));
        f->listen(pg::events::loaded, pg::Handler::token(this, path, [this, raw = f.get(), next](pg::Event&) {
            seen.push_back(raw->body() + "@" + std::to_string(h.runtime().millis()));
            if (next) next();
        }));
    }

    pgtest::Harness h;
    pgtest::LoopbackServer server;
    std::vector<std::string> seen;
    pg::DelayedCall later;
};

TEST_F(HeadlessRunTest, TheClockWaitsForEveryReplyBeforeItMovesOn) {
    pg::PlayerOptions o;
    o.headless = true;
    o.seconds = 0.5;
    pg::runPlayer(o, [this] {
        // A reply that sends a request of its own, and a request sent later on the clock.
        send("/first", [this] { send("/second"); });
        later = pg::DelayedCall(250, [this] { send("/third"); });
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"first@0", "second@0", "third@250"}));
    EXPECT_EQ(h.runtime().millis(), 500);
}

TEST_F(HeadlessRunTest, ARequestSentAtTheLastInstantIsAnsweredBeforeTheRunEnds) {
    pg::PlayerOptions o;
    o.headless = true;
    o.seconds = 0.25;
    pg::runPlayer(o, [this] { later = pg::DelayedCall(250, [this] { send("/third"); }); });
    EXPECT_EQ(seen, (std::vector<std::string>{"third@250"}));
}

}  // namespace
