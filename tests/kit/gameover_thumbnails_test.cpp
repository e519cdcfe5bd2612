/*
 * Runs the end-screen thumbnail lookup against a test server. Showing the clip sends a request,
 * the XML reply names a picture, and the loaded picture takes the place of a placeholder. Replies
 * must be registered before show(), and because results come later, the tests wait for a changed
 * thumbnail or a log line.
 */
#include "kit/gameover_thumbnails.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ad_fixture.hpp"
#include "kit/hosting.hpp"
#include "pg/base/log.hpp"
#include "pg/services/image_loader.hpp"

namespace {

using kit::GameOverThumbnails;

class GameOverThumbnailsTest : public kittest::AdFixture {
protected:
    GameOverThumbnailsTest() {
        kit::GameObj::useProfile(kit::Profile::Meetmuse);
        // Serves real PNG data, because the test expects the loader to end up with a picture.
        server.reply("/ads/thumb.png", {.body = kittest::pngBytes(120, 90), .contentType = "image/png"});
        // Set before any thumbnail is shown, since this address goes out with the request as hurl.
        host->setProp(kit::kLoadAddressProp, "file:///opt/petalgrove/petalgrove");
        h.stage().addChild(host);
    }
    void replyWith(const std::string& body) { server.reply("/ads/lookup.html", {.body = body}); }
    std::shared_ptr<GameOverThumbnails> show() {
        auto thumbs = std::make_shared<kit::gameoverThumbnails_MT8>();
        host->addChild(thumbs);
        return thumbs;
    }
    // Matches the start of a line only. Each round gives pending work a turn before it reads the
    // log again.
    bool logged(const std::string& start) {
        return h.waitFor([&] {
            h.ms(0);
            auto lines = pg::log::recent();
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
        });
    }
    // Member initialisers run before the constructor body, so the host already exists when the
    // body above uses it.
    std::shared_ptr<pg::Clip> host = std::make_shared<pg::Clip>();
};

TEST_F(GameOverThumbnailsTest, TheRepliedThumbnailLoadsAsAnImageAndStaysHidden) {
    replyWith("<thumb><url>" + server.url("/ads/thumb.png") + "</url></thumb>");
    auto thumbs = show();
    auto placeholder = thumbs->thumbnail();
    // A changed pointer is the sign that loading is over, which is why the placeholder was kept.
    ASSERT_TRUE(h.waitFor([&] { return thumbs->thumbnail() != placeholder; }));
    auto loaded = std::dynamic_pointer_cast<pg::ImageLoader>(thumbs->thumbnail());
    ASSERT_TRUE(loaded && loaded->picture());
    EXPECT_FALSE(loaded->visible());
    EXPECT_EQ(loaded->parent(), thumbs->thumbnailContainer().get());
    EXPECT_EQ(thumbs->thumbnailContainer()->parent(), thumbs.get());

    auto asked = requestsTo("/ads/lookup.html");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].query, "type=esrg&g=1542&h=lvx&hurl=file%3A%2F%2F%2Fopt%2Fpetalgrove%2Fpetalgrove&purl=null");
    // Adding the clip a second time must not send a second request; the wait gives one time to
    // arrive.
    host->removeChild(thumbs.get());
    host->addChild(thumbs);
    h.ms(100);
    EXPECT_EQ(requestsTo("/ads/lookup.html").size(), 1u);
}

TEST_F(GameOverThumbnailsTest, RepliesWithoutAThumbnailLeaveNone) {
    struct Case {
        const char* reply;
        const char* logLine;
    };
    const Case cases[] = {
        {"<thumb></thumb>", "the end-screen thumbnail could not be loaded"},
        {"<thumb><url>javascript:run()</url></thumb>", "the end-screen thumbnail could not be loaded"},
        {"not xml at all", "the end-screen thumbnail reply is not XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The first two cases expect the same line, so a leftover from one would let the next pass
        // at once.
        pg::log::clearRecent();
        replyWith(c.reply);
        auto thumbs = show();
        auto placeholder = thumbs->thumbnail();
        ASSERT_TRUE(logged(c.logLine));
        EXPECT_EQ(thumbs->thumbnail(), placeholder);
    }
    server.reply("/ads/lookup.html", {.status = 404});
    pg::log::clearRecent();
    show();
    EXPECT_TRUE(logged("the end-screen thumbnail request failed"));
}

}  // namespace
