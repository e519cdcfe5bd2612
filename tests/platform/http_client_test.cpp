/*
 * Exercises pg::HttpClient against a loopback server and drives it by hand. A test starts a
 * request with a callback, then calls poll() in a loop, and the callback stores the reply in an
 * optional from inside one of those polls. The client is one instance shared by the whole process,
 * so the fixture clears its history before each test and expects no active request after it. The
 * last two tests run the client in child processes, because what they check is how a process
 * behaves up to its exit.
 */
#include "pg/services/http_client.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "broken_library.hpp"
#include "loopback_server.hpp"

namespace {

using pg::HttpClient;
using pg::HttpRequest;
using pg::HttpResponse;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Switched on for each test because the client, and so this setting, outlives the fixture.
        client.recordHistory(true);
        client.clearHistory();
    }
    // A request left active would carry its callback into the next test through the shared client,
    // and the optional which that callback writes to would be gone by then.
    void TearDown() override { EXPECT_EQ(client.active(), 0u); }

    // Starts a request and records its reply.
    std::uint64_t fetch(HttpRequest req, std::optional<HttpResponse>& into) {
        // The callback keeps a reference to the caller's optional, so that optional must live
        // until the reply is delivered or the request is cancelled.
        return client.start(std::move(req), [&into](const HttpResponse& r) { into = r; });
    }

    // Drives the client until the reply is in, for at most about five seconds of waiting.
    bool await(const std::optional<HttpResponse>& reply) {
        for (int round = 0; round < 100 && !reply; ++round) client.poll(50);
        return reply.has_value();
    }

    static HttpRequest get(std::string url) {
        HttpRequest req;
        req.url = std::move(url);
        return req;
    }

    HttpClient& client = HttpClient::instance();
    pgtest::LoopbackServer server;
};

TEST_F(HttpClientTest, GetDeliversBodyWithFormInQuery) {
    server.reply("/hello", {.body = "hi there"});
    HttpRequest req = get(server.url("/hello?v=1"));
    req.form = {{"who", "a b"}, {"n", "&="}};
    std::optional<HttpResponse> reply;
    fetch(req, reply);
    EXPECT_FALSE(reply) << "never delivered inside start()";
    ASSERT_TRUE(await(reply));

    EXPECT_TRUE(reply->ok);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "hi there");
    EXPECT_EQ(reply->error, "");
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/hello");
    // The form is appended to the query already in the address. In a value the space becomes a
    // plus, & becomes %26 and = becomes %3D, so the value "&=" cannot be read as a separator or as
    // a further field.
    EXPECT_EQ(seen[0].query, "v=1&who=a+b&n=%26%3D");
    EXPECT_EQ(seen[0].params.at("who"), "a b");
    ASSERT_EQ(client.history().size(), 1u);
    EXPECT_EQ(client.history()[0].url, server.url("/hello?v=1&who=a+b&n=%26%3D"));
    EXPECT_EQ(client.history()[0].body, "");
}

TEST_F(HttpClientTest, PostSendsExactFormBytes) {
    server.reply("/score", {.body = "saved"});
    HttpRequest req = get(server.url("/score"));
    req.method = HttpRequest::Method::Post;
    // The name holds a two-byte UTF-8 character, which is escaped byte by byte as %C3%AB. A
    // literal plus must go out as %2B, since a bare plus reads back as a space. A field without a
    // value still sends its name and the equals sign.
    req.form = {{"name", "Zo\xc3\xab & co"}, {"score", "+12"}, {"empty", ""}};
    const std::string wire = "name=Zo%C3%AB+%26+co&score=%2B12&empty=";
    std::optional<HttpResponse> reply;
    fetch(req, reply);
    ASSERT_TRUE(await(reply));

    EXPECT_TRUE(reply->ok);
    EXPECT_EQ(reply->body, "saved");
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, wire);
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    // The server's decoded fields must match what was put in, which checks the encoding
    // independently of the expected wire text.
    EXPECT_EQ(seen[0].params.at("name"), "Zo\xc3\xab & co");
    EXPECT_EQ(seen[0].params.at("score"), "+12");
    ASSERT_EQ(client.history().size(), 1u);
    EXPECT_EQ(client.history()[0].method, HttpRequest::Method::Post);
    EXPECT_EQ(client.history()[0].url, server.url("/score"));
    EXPECT_EQ(client.history()[0].body, wire);
}

// The ok flag says that a reply came back, not that the server was pleased with the request.
// Callers have to look at the status themselves, as a 404 or 500 arrives with ok set and no error
// text.
TEST_F(HttpClientTest, ErrorStatusesAreTransportSuccesses) {
    server.reply("/broken", {.status = 500, .body = "oops"});
    const std::pair<std::string, int> cases[] = {{"/missing", 404}, {"/broken", 500}};
    for (const auto& [path, status] : cases) {
        std::optional<HttpResponse> reply;
        fetch(get(server.url(path)), reply);
        ASSERT_TRUE(await(reply)) << path;
        EXPECT_TRUE(reply->ok) << path;
        EXPECT_EQ(reply->status, status);
        EXPECT_EQ(reply->error, "");
    }
}

TEST_F(HttpClientTest, SlowReplyTimesOut) {
    // The delay is 25 times the 200 ms timeout, so the reply cannot win the race even on a slow
    // machine.
    server.reply("/slow", {.body = "late", .delayMs = 5000});
    HttpRequest req = get(server.url("/slow"));
    req.timeoutMs = 200;
    std::optional<HttpResponse> reply;
    fetch(req, reply);
    ASSERT_TRUE(await(reply));
    EXPECT_FALSE(reply->ok);
    EXPECT_EQ(reply->status, 0);
    EXPECT_EQ(reply->body, "");
    EXPECT_EQ(reply->error, "timeout");
}

TEST_F(HttpClientTest, ReplyLongerThanMaxBytesFails) {
    const std::string kilobyte(1000, 'x');
    server.reply("/sized", {.body = kilobyte});
    // A chunked reply does not announce its total length, so here the limit can only be enforced
    // by counting bytes as they arrive.
    server.reply("/chunked", {.body = kilobyte, .chunked = true});
    struct Case {
        std::string path;
        std::size_t maxBytes;
        bool ok;
    };
    // The limit is inclusive: 1000 bytes pass with maxBytes at 1000 and fail at 999. A reply that
    // fails hands over no partial body.
    const Case cases[] = {
        {"/sized", 1000, true}, {"/sized", 999, false}, {"/chunked", 1000, true}, {"/chunked", 999, false},
    };
    for (const Case& c : cases) {
        HttpRequest req = get(server.url(c.path));
        req.maxBytes = c.maxBytes;
        std::optional<HttpResponse> reply;
        fetch(req, reply);
        ASSERT_TRUE(await(reply)) << c.path;
        EXPECT_EQ(reply->ok, c.ok) << c.path << " " << c.maxBytes;
        EXPECT_EQ(reply->body, c.ok ? kilobyte : "");
        EXPECT_EQ(reply->error, c.ok ? "" : "reply too large");
    }
}

TEST_F(HttpClientTest, CancelledRequestsAreNeverDelivered) {
    server.reply("/a", {.body = "a"});
    server.reply("/slow", {.body = "late", .delayMs = 5000});
    int cancelledCalls = 0;
    // Cancelled before any poll(), so it leaves the active count at once and the server never sees
    // it. The request count checked further down relies on that.
    const auto beforeSending = client.start(get(server.url("/a")), [&](const HttpResponse&) { ++cancelledCalls; });
    client.cancel(beforeSending);
    EXPECT_EQ(client.active(), 0u);

    const auto waiting = client.start(get(server.url("/slow")), [&](const HttpResponse&) { ++cancelledCalls; });
    // Waits until the server has seen the request, so that the cancel below hits one that is truly
    // in flight.
    for (int round = 0; round < 100 && server.requests().empty(); ++round) client.poll(50);
    ASSERT_EQ(server.requests().size(), 1u) << "the request cancelled before a poll was never sent";
    client.cancel(waiting);

    // Each cancels the other from its callback, whichever finishes first, even in the same poll().
    std::uint64_t first = 0;
    // Both ids exist before either callback is made, because each lambda captures the other's id
    // by reference. The first lambda reads this one only after it has been assigned, as callbacks
    // do not run inside start().
    std::uint64_t second = 0;
    int racers = 0;
    first = client.start(get(server.url("/a")), [&](const HttpResponse&) {
        ++racers;
        client.cancel(second);
    });
    second = client.start(get(server.url("/a")), [&](const HttpResponse&) {
        ++racers;
        client.cancel(first);
    });
    // One delivery ends the loop. The winner has cancelled the other by then, so nothing is
    // active, and a loser that finished in the same poll() must still be dropped.
    for (int round = 0; round < 100 && racers == 0; ++round) client.poll(50);
    EXPECT_EQ(client.active(), 0u);

    // Anything still due would arrive by the time a later request does.
    std::optional<HttpResponse> last;
    fetch(get(server.url("/a")), last);
    ASSERT_TRUE(await(last));
    EXPECT_EQ(racers, 1);
    EXPECT_EQ(cancelledCalls, 0);
    client.cancel(first);  // delivered or unknown ids are ignored
    client.cancel(12345678);
}

// A refused address takes the same path as any other request: it counts as active after start()
// and its failure is delivered by the next poll(), even one that does not wait. It also enters the
// history, though the server sees nothing.
TEST_F(HttpClientTest, OnlyHttpSchemesAreFetched) {
    for (const std::string address : {"ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/x", ""}) {
        std::optional<HttpResponse> reply;
        fetch(get(address), reply);
        EXPECT_FALSE(reply);
        EXPECT_EQ(client.active(), 1u);
        EXPECT_EQ(client.poll(0), 1u) << address;
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->ok);
        EXPECT_EQ(reply->status, 0);
        EXPECT_EQ(reply->error, "unsupported scheme") << address;
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(client.history().size(), 4u);
}

TEST_F(HttpClientTest, NothingIsRecordedUnlessAsked) {
    client.recordHistory(false);
    std::optional<HttpResponse> reply;
    // A refused scheme gives a reply without any network traffic, so a single poll(0) is enough.
    fetch(get("ftp://127.0.0.1/x"), reply);
    client.poll(0);
    client.recordHistory(true);
    EXPECT_TRUE(reply);
    EXPECT_TRUE(client.history().empty());
}

TEST_F(HttpClientTest, UnreachableServerReportsCurlError) {
    // The inner scope ends the server but keeps its address, which leaves a port where nobody is
    // listening. The exact error text is not pinned, only that there is one and that it is not the
    // timeout.
    std::string address;
    {
        pgtest::LoopbackServer gone;
        address = gone.url("/x");
    }
    std::optional<HttpResponse> reply;
    fetch(get(address), reply);
    ASSERT_TRUE(await(reply));
    EXPECT_FALSE(reply->ok);
    EXPECT_EQ(reply->status, 0);
    EXPECT_FALSE(reply->error.empty());
    EXPECT_NE(reply->error, "timeout");
}

// curl is only opened when the first request goes out: where it cannot be, the program still
// runs and every request fails as it does with no network.
TEST(HttpClientWithoutCurl, EveryRequestFailsAsUnavailable) {
    // Set up outside EXPECT_EXIT, so it is already in place when the child process runs the
    // statement.
    pgtest::BrokenLibrary curl("libcurl.so.4");
    // Failed expectations inside the child would not reach this process, so the child sums up its
    // checks in the exit code, 0 only if all of them hold. The last argument is matched against
    // what the child wrote to stderr.
    EXPECT_EXIT(
        {
            HttpClient& client = HttpClient::instance();
            std::optional<HttpResponse> reply;
            HttpRequest req;
            req.url = "http://127.0.0.1:9/x";
            client.start(req, [&reply](const HttpResponse& r) { reply = r; });
            for (int round = 0; round < 100 && !reply; ++round) client.poll(50);
            std::exit(reply && !reply->ok && reply->status == 0 && reply->error == "network unavailable" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "no network: libcurl.so.4 could not be loaded");
}

// A program may end while the worker is still loading curl, right after its first request: the
// worker then stops with it, and nothing of the client runs after its end.
TEST(HttpClientExit, EndingWhileCurlLoadsExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");   // a fresh copy, with no client started yet
    // The child does not wait for the outcome: it exits straight after the poll that sends the
    // request, so static objects are destroyed while the worker may still be busy. A crash on the
    // way out would change the exit code and fail the test.
    EXPECT_EXIT(
        {
            HttpRequest req;
            req.url = "http://127.0.0.1:9/x";
            HttpClient::instance().start(req, nullptr);
            HttpClient::instance().poll(0);   // sends it: the worker starts
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
