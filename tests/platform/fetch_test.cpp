/*
 * Sends real HTTP requests to a loopback server and checks which events a fetch delivers, in what
 * order, and when the fetch and its registrations are let go. A test sets the reply for a path,
 * starts the fetch and attaches its listeners afterwards, which is early enough because nothing is
 * delivered inside the starting call. It then runs the harness until the expected state is
 * reached, and lets the network settle where it has to prove that nothing more comes.
 */
#include "pg/services/fetch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.hpp"
#include "loopback_server.hpp"
#include "pg/display/domain.hpp"
#include "pg/services/http_client.hpp"

namespace {

using pg::Event;
using pg::Fetch;

// "type code text" for every event of a fetch.
struct Log {
    std::vector<std::string> lines;
    void watch(Fetch& f) {
        // The handlers point at this log, so it has to outlive the delivery of the events.
        for (auto type : {pg::events::status, pg::events::loaded, pg::events::failed})
            f.listen(type, pg::Handler(this, &Log::on));
    }
    // A loaded event with code 200 and text "hello" gives "loaded 200 hello"; an empty text leaves
    // the space at the end, as in "status 200 ".
    void on(Event& e) { lines.push_back(e.type() + " " + std::to_string(e.code) + " " + e.text); }
};

class FetchTest : public ::testing::Test {
protected:
    // Runs before the harness and the server are destroyed, and fails a test that leaves a request
    // in flight.
    void TearDown() override { EXPECT_EQ(pg::HttpClient::instance().active(), 0u); }

    pgtest::Harness h;
    pgtest::LoopbackServer server;
};

struct ReplyCase {
    const char* name;
    pgtest::CannedReply reply;
    long timeoutMs;
    std::vector<std::string> events;
};

TEST_F(FetchTest, ReportsStatusThenExactlyOneResult) {
    // One byte more than 1 MiB, 1,048,577 in all. Sent in chunks, the reply announces no length
    // beforehand, so its size shows only as it is read.
    const std::string big((1 << 20) + 1, 'x');
    const std::vector<ReplyCase> cases = {
        {"ok", {.status = 200, .body = "hello"}, 15000, {"status 200 ", "loaded 200 hello"}},
        {"created", {.status = 201, .body = "made"}, 15000, {"status 201 ", "loaded 201 made"}},
        {"missing", {.status = 404, .body = "nope"}, 15000, {"status 404 ", "failed 404 HTTP status 404"}},
        {"server-error", {.status = 500}, 15000, {"status 500 ", "failed 500 HTTP status 500"}},
        {"too-large", {.body = big, .chunked = true}, 15000, {"failed 0 reply too large"}},
        {"timeout", {.body = "late", .delayMs = 3000}, 200, {"failed 0 timeout"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/") + c.name;
        server.reply(path, c.reply);
        Log log;
        std::weak_ptr<Fetch> weak;
        {
            // Dropped at once: the request in flight keeps it alive.
            auto f = Fetch::get(server.url(path), c.timeoutMs);
            log.watch(*f);
            weak = f;
        }
        EXPECT_TRUE(log.lines.empty()) << "nothing is delivered inside get()";
        // Waits for the weak pointer as well: after its result the fetch must be released, since
        // the test holds no reference to it.
        ASSERT_TRUE(h.waitFor([&] { return log.lines.size() == c.events.size() && weak.expired(); }))
            << ::testing::PrintToString(log.lines);
        ASSERT_TRUE(h.settleNetwork());   // nothing more can arrive
        EXPECT_EQ(log.lines, c.events);
    }
}

TEST_F(FetchTest, KeepsTheReplyAndPostsTheFormBody) {
    server.reply("/score", {.status = 202, .body = "saved"});
    auto f = Fetch::post(server.url("/score"), {{"name", "Zo\xc3\xab & co"}, {"score", "12"}});
    ASSERT_TRUE(h.waitFor([&] { return f->done(); }));
    EXPECT_EQ(f->status(), 202);
    EXPECT_EQ(f->body(), "saved");

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    // In form encoding a space becomes "+" and other reserved or non-ASCII bytes become "%" and
    // two hex digits. The "&" inside the name must turn into "%26", or it would end the field
    // there.
    EXPECT_EQ(seen[0].body, "name=Zo%C3%AB+%26+co&score=12");
}

TEST_F(FetchTest, CancelledRequestsSendNothingMore) {
    server.reply("/a", {.body = "a"});
    Log before, duringStatus, control;
    pg::Domain& host = pg::Domain::host();
    // Taken before the first request, as the count to return to at the end.
    const std::size_t owned = host.ownedCount();

    auto early = Fetch::get(server.url("/a"));
    before.watch(*early);
    early->cancel();

    auto late = Fetch::get(server.url("/a"));
    duringStatus.watch(*late);
    // Added after the log's own listener, so the status is noted before the cancel. The lambda
    // refers to the variable and does not hold the fetch, so no cycle keeps it alive.
    late->listen(pg::events::status, pg::Handler::token(&duringStatus, "cancel", [&](Event&) { late->cancel(); }));

    auto last = Fetch::get(server.url("/a"));
    control.watch(*last);
    // The fetch cancelled before its reply never becomes done, so it cannot be waited for; the one
    // cancelled during its status event does.
    ASSERT_TRUE(h.waitFor([&] { return last->done() && late->done(); }));
    ASSERT_TRUE(h.settleNetwork());   // nothing more can arrive

    EXPECT_TRUE(before.lines.empty());
    EXPECT_FALSE(early->done());
    EXPECT_EQ(duringStatus.lines, std::vector<std::string>{"status 200 "});
    EXPECT_EQ(control.lines, (std::vector<std::string>{"status 200 ", "loaded 200 a"}));
    early.reset();
    late.reset();
    last.reset();
    EXPECT_EQ(host.ownedCount(), owned) << "finished and cancelled requests leave nothing registered";
}

TEST_F(FetchTest, DomainTeardownCancelsItsRequests) {
    // The delay leaves time to tear the domain down while both replies are still outstanding.
    server.reply("/a", {.body = "a", .delayMs = 100});
    pg::Domain module("module", &pg::Domain::host());
    Log inModule, inHost;
    std::weak_ptr<Fetch> weak;
    {
        std::shared_ptr<Fetch> f;
        {
            // The domain that is current during get() owns the request; listeners added after the
            // scope belong to the host.
            pg::Domain::Scope scope(module);
            f = Fetch::get(server.url("/a"));
        }
        inModule.watch(*f);   // host listeners: only the cancel can keep them silent
        weak = f;
    }
    auto control = Fetch::get(server.url("/a"));
    inHost.watch(*control);
    // Both requests must have reached the server first, so that the teardown meets one that is
    // really under way.
    ASSERT_TRUE(h.waitFor([&] { return server.requests().size() == 2; }));

    module.teardown();
    EXPECT_TRUE(weak.expired()) << "the cancelled request let go of its fetch";
    ASSERT_TRUE(h.waitFor([&] { return control->done(); }));
    ASSERT_TRUE(h.settleNetwork());   // nothing more can arrive
    EXPECT_TRUE(inModule.lines.empty());
    // The host's request goes on undisturbed and reports its status and its result.
    EXPECT_EQ(inHost.lines.size(), 2u);
}

}  // namespace
