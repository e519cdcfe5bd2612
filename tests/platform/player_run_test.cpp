/*
 * Runs the player headless on its own clock and checks when replies arrive and what is saved at
 * the end. Requests go to a local server that answers after a real delay, and a reply is noted
 * with the clock's time, so a clock that ran on while waiting would show in the number. The
 * fixture's send() can start a further request from a reply. The last test uses no server: it
 * exits the app early and reads the store's file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "harness.hpp"
#include "loopback_server.hpp"
#include "pg/runtime/app.hpp"
#include "pg/runtime/player.hpp"
#include "pg/services/fetch.hpp"
#include "pg/services/http_client.hpp"
#include "pg/services/save_store.hpp"

namespace {

// Replies that take far longer in real time than the whole headless run takes on its clock.
struct HeadlessRunTest : ::testing::Test {
    HeadlessRunTest() {
        // Stepping one character on drops the slash, so "/first" answers "first".
        for (const char* path : {"/first", "/second", "/third"})
            server.reply(path, {.body = path + 1, .delayMs = 150});
    }
    void TearDown() override { EXPECT_EQ(pg::HttpClient::instance().active(), 0u); }

    // Sends a request and notes "<body>@<ms>" for the reply, then runs next (if any) from the
    // reply's listener.
    void send(const std::string& path, std::function<void()> next = nullptr) {
        auto f = pg::Fetch::get(server.url(path));
        // The listener holds a raw pointer because it is stored with the request; a shared one
        // would make the request keep itself alive.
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
    // The first two replies take 150 ms each in real time, yet both are noted at 0 because the
    // clock stands still for them, even for the one sent from a listener.
    EXPECT_EQ(seen, (std::vector<std::string>{"first@0", "second@0", "third@250"}));
    EXPECT_EQ(h.runtime().millis(), 500);
}

TEST_F(HeadlessRunTest, RepliesToRequestsSentTogetherArriveInTheOrderSent) {
    server.reply("/quick", {.body = "quick"});
    pg::PlayerOptions o;
    o.headless = true;
    o.seconds = 0.1;
    pg::runPlayer(o, [this] {
        send("/first");   // 150 ms late
        send("/quick");
    });
    // "quick" is ready at once but is handed over after "first", so the order does not depend on
    // how fast the server is.
    EXPECT_EQ(seen, (std::vector<std::string>{"first@0", "quick@0"}));
}

TEST_F(HeadlessRunTest, ARequestSentAtTheLastInstantIsAnsweredBeforeTheRunEnds) {
    pg::PlayerOptions o;
    o.headless = true;
    o.seconds = 0.25;
    // The call falls due at 250 ms, exactly where the run of 0.25 s stops.
    pg::runPlayer(o, [this] { later = pg::DelayedCall(250, [this] { send("/third"); }); });
    EXPECT_EQ(seen, (std::vector<std::string>{"third@250"}));
}

TEST(PlayerRun, EndingTheRunWritesEveryOpenStoreWithWhatTheAppDidOnExiting) {
    pgtest::Harness h;
    std::string dir = (std::filesystem::temp_directory_path() / "pg-run-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs the string's own buffer.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    pg::SaveStore::setDataDirectory(dir);
    // Declared after the data directory is set, since creating it opens the store.
    struct Saver {
        std::shared_ptr<pg::SaveStore> store = pg::SaveStore::open("progress");
        void onExiting() { store->set("leftAt", pg::Value(pg::Runtime::get().millis())); }
    } saver;
    pg::PlayerOptions o;
    o.headless = true;
    o.seconds = 2;
    pg::runPlayer(o, [&] {
        saver.store->set("level", pg::Value(3));
        pg::App::get().listen(pg::events::exiting, pg::Handler(&saver, &Saver::onExiting));
        // Leaving at 500 ms of a 2 s run makes leftAt show that exit() ended it, and that the file
        // is written after the exiting listeners ran.
        pg::DelayedCall(500, [] { pg::App::get().exit(); });
    });
    // The app object outlives this test, while the handler points at the local saver, so it must
    // go before saver does.
    pg::App::get().unlistenAll();

    std::ifstream in(std::filesystem::path(dir) / "progress.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), R"({"level":3,"leftAt":500})");
    // The old store is still held here, so its address cannot be reused and a different pointer
    // means a new store.
    EXPECT_NE(pg::SaveStore::open("progress"), saver.store) << "closed, not only written";
    pg::SaveStore::closeAll();
    pg::SaveStore::setDataDirectory({});
    std::filesystem::remove_all(dir);
}

}  // namespace
