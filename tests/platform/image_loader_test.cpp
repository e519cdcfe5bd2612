/*
 * Follows pg::ImageLoader from an address to a picture on display. Each test sets up replies on a
 * loopback server, calls load() and lets the harness run until a loaded or failed event reaches
 * the Log, whose lines are compared as plain text. The loader fetches through the shared
 * HttpClient, so the fixture clears that client's history first and expects it to be idle at the
 * end.
 */
#include "pg/services/image_loader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness.hpp"
#include "loopback_server.hpp"
#include "pg/base/log.hpp"
#include "pg/base/png.hpp"
#include "pg/services/http_client.hpp"

namespace {

using pg::Event;
using pg::ImageLoader;

struct Log {
    std::vector<std::string> lines;
    // The handlers are bound to this object's address, so a Log has to stay in place while the
    // loader can still send events.
    void watch(ImageLoader& l) {
        l.listen(pg::events::loaded, pg::Handler(this, &Log::on));
        l.listen(pg::events::failed, pg::Handler(this, &Log::on));
    }
    // Gives "loaded" for an event without text and, for example, "failed HTTP status 404" for one
    // with it.
    void on(Event& e) { lines.push_back(e.type() + (e.text.empty() ? "" : " " + e.text)); }
};

// A 3x2 PNG with a distinct pixel at each corner, as bytes.
std::string smallPng() {
    // Two opposite corners stand out from the grey fill, so a decoder that flipped the image or
    // swapped its colours would be caught.
    pg::PixelBuffer px(3, 2, 0xFF808080);
    px.set(0, 0, 0xFFFF0000);
    px.set(2, 1, 0xFF0000FF);
    // The process id keeps test processes that run at the same time from writing to the same file.
    const auto file = std::filesystem::temp_directory_path() / ("pg-image-loader-" + std::to_string(getpid()) + ".png");
    std::string error;
    if (!pg::writePng(px, file, &error)) throw std::runtime_error(error);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        pg::HttpClient::instance().clearHistory();
        server.reply("/pic.png", {.body = smallPng(), .contentType = "image/png"});
        loader = std::make_shared<ImageLoader>();
        log.watch(*loader);
    }
    void TearDown() override { EXPECT_EQ(pg::HttpClient::instance().active(), 0u); }

    // True after the first event of either kind, so a test that loads repeatedly has to clear the
    // lines before each load.
    bool settled() { return !log.lines.empty(); }

    // Declared first, so the harness is built before the loader and destroyed after it.
    pgtest::Harness h;
    pgtest::LoopbackServer server;
    std::shared_ptr<ImageLoader> loader;
    Log log;
};

TEST_F(ImageLoaderTest, ShowsTheDecodedPictureAsItsChild) {
    loader->load(server.url("/pic.png"));
    ASSERT_TRUE(h.waitFor([&] { return settled(); }));
    EXPECT_EQ(log.lines, std::vector<std::string>{"loaded"});

    auto pic = loader->picture();
    ASSERT_TRUE(pic && pic->image());
    EXPECT_EQ(loader->childCount(), 1u);
    EXPECT_EQ(loader->childAt(0), pic);
    EXPECT_EQ(pic->image()->width(), 3);
    EXPECT_EQ(pic->image()->height(), 2);
    EXPECT_EQ(pic->image()->pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(pic->image()->pixel(2, 1), 0xFF0000FFu);

    loader->unload();
    EXPECT_EQ(loader->picture(), nullptr);
    EXPECT_EQ(loader->childCount(), 0u);
}

TEST_F(ImageLoaderTest, BadRepliesFailWithoutAPicture) {
    server.reply("/junk", {.body = "<script>alert(1)</script>", .contentType = "image/png"});
    struct Case {
        const char* path;
        int maxWidth, maxHeight;
        std::string failure;
    };
    // Width and height are limited separately: the 3x2 picture fails at a width of 2 and again at
    // a height of 1, although the other side has plenty of room.
    const std::vector<Case> cases = {
        {"/junk", 2048, 2048, "failed not a PNG, JPEG or GIF image"},
        {"/pic.png", 2, 2048, "failed image is 3x2, over the limit of 2x2048"},
        {"/pic.png", 2048, 1, "failed image is 3x2, over the limit of 2048x1"},
        {"/gone.png", 2048, 2048, "failed HTTP status 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A line left from the previous case would end the wait at once, and an old log entry
        // could pass for the new one.
        log.lines.clear();
        pg::log::clearRecent();
        loader->load(server.url(c.path), c.maxWidth, c.maxHeight);
        ASSERT_TRUE(h.waitFor([&] { return settled(); }));
        EXPECT_EQ(log.lines, std::vector<std::string>{c.failure});
        // The debug log says which image and why.
        ASSERT_FALSE(pg::log::recent().empty());
        const std::string said = pg::log::recent().back();
        // Cutting 7 characters removes "failed " and leaves the reason, such as "HTTP status 404",
        // which the log repeats after the address.
        EXPECT_NE(said.find(server.url(c.path) + " not shown: " + c.failure.substr(7)), std::string::npos) << said;
        EXPECT_EQ(loader->picture(), nullptr);
        EXPECT_EQ(loader->childCount(), 0u);
    }
}

TEST_F(ImageLoaderTest, OtherSchemesFailOnTheNextTurnWithoutARequest) {
    for (const char* address : {"javascript:alert(1)", "ftp://127.0.0.1/pic.png", "file:///etc/passwd", "pic.png"}) {
        SCOPED_TRACE(address);
        log.lines.clear();
        loader->load(address);
        EXPECT_TRUE(log.lines.empty()) << "not inside load()";
        // No time needs to pass: the failure is already due and only waits for the harness to run.
        h.ms(0);
        EXPECT_EQ(log.lines, std::vector<std::string>{"failed unsupported address"});
    }
    EXPECT_TRUE(pg::HttpClient::instance().history().empty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ImageLoaderTest, ANewLoadOrUnloadSilencesTheOneInFlight) {
    server.reply("/slow.png", {.body = smallPng(), .contentType = "image/png", .delayMs = 100});
    loader->load(server.url("/slow.png"));
    loader->load("ftp://127.0.0.1/pic.png");   // replaces the slow load, then is unloaded before its turn
    loader->unload();
    auto other = std::make_shared<ImageLoader>();
    Log otherLog;
    otherLog.watch(*other);
    // This load starts after the silenced one and has the same delay, so once it has finished the
    // first has had its chance to report as well.
    other->load(server.url("/slow.png"));
    ASSERT_TRUE(h.waitFor([&] { return !otherLog.lines.empty(); }));
    h.ms(0);
    ASSERT_TRUE(h.settleNetwork());   // nothing more can arrive
    EXPECT_EQ(otherLog.lines, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(loader->childCount(), 0u);
}

}  // namespace
