/*
 * Runs connectivity monitors against a local HTTP server and checks when they probe and what they
 * report. A monitor sends a request on start, after each interval if it has one, and when the app
 * says the network changed; it reports a status event when the result differs from the last. The
 * tests move time forward with the harness, wait for replies, and count the requests the server
 * saw. The HTTP client is shared by the process, so its active count tells whether a probe is
 * still in flight.
 */
#include "pg/services/connectivity.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness.hpp"
#include "loopback_server.hpp"
#include "pg/display/domain.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/http_client.hpp"

namespace {

using pg::ConnectivityMonitor;
using pg::Event;

// Keeps the text of each status event in order. One log serves all monitors a test makes, so a
// test with several must clear it between them.
struct Log {
    std::vector<std::string> lines;
    void watch(ConnectivityMonitor& m) { m.listen(pg::events::status, pg::Handler(this, &Log::on)); }
    void on(Event& e) { lines.push_back(e.text); }
};

class ConnectivityTest : public ::testing::Test {
protected:
    // A request left active would be counted by the next test's idle(), so each test has to end
    // with none.
    void TearDown() override { EXPECT_EQ(client().active(), 0u); }

    static pg::HttpClient& client() { return pg::HttpClient::instance(); }
    // A probe was answered and nothing is in flight.
    bool idle() { return client().active() == 0; }

    // The log is attached before the monitor is handed out, so the first report cannot be missed.
    // An interval of 0 means no repeated probes.
    std::shared_ptr<ConnectivityMonitor> monitor(std::string url, double intervalMs = 0) {
        auto m = std::make_shared<ConnectivityMonitor>(std::move(url), intervalMs);
        log.watch(*m);
        return m;
    }

    // The server exists just long enough to give out a real address and is destroyed on return, so
    // nothing listens there when the probe arrives.
    static std::string closedAddress() {
        pgtest::LoopbackServer gone;
        return gone.url("/probe");
    }

    pgtest::Harness h;
    Log log;
};

TEST_F(ConnectivityTest, AnyReplyIsReachableAndNoReplyIsNot) {
    pgtest::LoopbackServer server;
    server.reply("/ok", {.body = "fine"});
    // One byte more than 1 MiB, sent in chunks. An answer this large still proves that the service
    // can be reached.
    server.reply("/big", {.body = std::string((1 << 20) + 1, 'x'), .chunked = true});
    struct Case {
        std::string address;
        const char* report;
    };
    const std::vector<Case> cases = {
        {server.url("/ok"), "Service.available"},
        {server.url("/missing"), "Service.available"},   // a 404 still means the network works
        {server.url("/big"), "Service.available"},
        {closedAddress(), "Service.unavailable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        log.lines.clear();
        auto m = monitor(c.address);
        // Until a probe has been answered the monitor counts as unavailable, yet it does not
        // report that.
        EXPECT_FALSE(m->available());
        m->start();
        EXPECT_TRUE(m->running());
        ASSERT_TRUE(h.waitFor([&] { return !log.lines.empty(); }));
        EXPECT_EQ(log.lines, std::vector<std::string>{c.report});
        EXPECT_EQ(m->available(), std::string(c.report) == "Service.available");
        m->stop();
    }
}

TEST_F(ConnectivityTest, ReportsOnlyChangesAndProbesEveryInterval) {
    // Held by pointer so that the test can shut the server down halfway and turn the next probe
    // into a failure.
    auto server = std::make_unique<pgtest::LoopbackServer>();
    auto m = monitor(server->url("/probe"), 1000);
    m->start();
    ASSERT_TRUE(h.waitFor([&] { return log.lines.size() == 1 && idle(); }));

    // 999 ms is one short of the interval and must send nothing; the single millisecond after it
    // completes the 1000.
    h.ms(999);
    EXPECT_EQ(server->requests().size(), 1u) << "the next probe waits a full interval";
    h.ms(1);
    ASSERT_TRUE(h.waitFor([&] { return server->requests().size() == 2 && idle(); }));
    EXPECT_EQ(log.lines.size(), 1u) << "same result, no report";
    EXPECT_TRUE(m->available());

    server.reset();
    h.ms(1000);
    ASSERT_TRUE(h.waitFor([&] { return log.lines.size() == 2; }));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Service.available", "Service.unavailable"}));
    EXPECT_FALSE(m->available());
    m->stop();
}

TEST_F(ConnectivityTest, StopEndsProbesAndReports) {
    pgtest::LoopbackServer server;
    // The delay keeps the reply away long enough for stop() to be called with the request still
    // open.
    server.reply("/slow", {.delayMs = 100});
    auto m = monitor(server.url("/slow"), 500);
    m->start();
    ASSERT_TRUE(h.waitFor([&] { return server.requests().size() == 1; }));
    m->stop();   // with the probe in flight
    EXPECT_FALSE(m->running());
    // stop() cancels the request at once, without waiting for its reply.
    EXPECT_TRUE(idle());

    pg::App::get().networkChanged();
    h.ms(5000);
    ASSERT_TRUE(h.settleNetwork());   // nothing more can arrive
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ConnectivityTest, NetworkChangeProbesARunningMonitorAgain) {
    pgtest::LoopbackServer server;
    std::weak_ptr<ConnectivityMonitor> weak;
    {
        auto m = monitor(server.url("/probe"));
        m->start();
        // From here the test holds only a weak reference, so the monitor lives on just because it
        // is running.
        weak = m;
    }
    ASSERT_TRUE(h.waitFor([&] { return log.lines.size() == 1 && idle(); }))
        << "a running monitor keeps itself " << ::testing::PrintToString(log.lines) << client().active();
    h.ms(60000);
    EXPECT_EQ(server.requests().size(), 1u) << "no interval, no further probe";

    pg::App::get().networkChanged();
    ASSERT_TRUE(h.waitFor([&] { return server.requests().size() == 2 && idle(); }));
    ASSERT_FALSE(weak.expired());
    // The temporary from lock() ends with this statement, so the next line sees whether stop()
    // gave up the monitor's hold on itself.
    weak.lock()->stop();
    EXPECT_TRUE(weak.expired()) << "a stopped monitor lets go of itself";
}

TEST_F(ConnectivityTest, DomainTeardownStopsTheMonitor) {
    pgtest::LoopbackServer server;
    server.reply("/slow", {.delayMs = 100});
    pg::Domain module("module", &pg::Domain::host());
    std::shared_ptr<ConnectivityMonitor> m = monitor(server.url("/slow"), 200);
    {
        // The monitor was created outside this scope and is started inside it, so it belongs to
        // the domain that is current at start(), and that domain's teardown ends it.
        pg::Domain::Scope scope(module);
        m->start();
    }
    ASSERT_TRUE(h.waitFor([&] { return server.requests().size() == 1; }));
    module.teardown();
    EXPECT_FALSE(m->running());

    pg::App::get().networkChanged();
    h.ms(1000);
    ASSERT_TRUE(h.settleNetwork());   // nothing more can arrive
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
