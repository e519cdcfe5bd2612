/*
 * Runs a pre-roll advertisement against a local test server and a runtime clock the tests move by
 * hand. An ad looks up its reply, loads a creative, shows it for its seconds and then hands the
 * game back through onAdFinished, with the stage and the game's children restored. The fixture
 * holds the game clip, the ad and a count of callbacks, and the tests that need a clean ad replace
 * it before calling start. Replies must be set before start, since that is what sends the lookup.
 */
#include "kit/preroll_ad.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ad_fixture.hpp"
#include "kit/hosting.hpp"
#include "pg/base/log.hpp"
#include "pg/base/random.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"

namespace {

using State = kit::VantixAd::State;

// Builds a lookup reply whose x and y elements carry the ad area's width and height. The show time
// t is text, not a number, so tests can pass an empty, fractional, negative or huge value.
std::string lookupReply(const std::string& type, const std::string& t, const std::string& url,
                        const std::string& link = "", int w = 300, int h = 250) {
    return "<ad><t>" + t + "</t><x>" + std::to_string(w) + "</x><y>" + std::to_string(h) + "</y><type>" + type +
           "</type><url>" + url + "</url><link>" + link + "</link></ad>";
}

// Gives each test a stopped three-frame game on the stage, working replies for the creative, the
// partner logo and the beacon, and an ad whose callback counts in finished. The lookup reply is
// left for the test to choose.
class PrerollAdTest : public kittest::AdFixture {
protected:
    PrerollAdTest() {
        h.art(R"({"symbols": {"Game": {"frames": 3}}})");
        game = std::make_shared<pg::Clip>("Game");
        // Stopped so that a game found playing later was started by the ad.
        game->stop();
        h.stage().addChild(game);
        // At 320 by 260 the picture is larger than the 300 by 250 area lookupReply names by
        // default, which lets the layout test tell the two sizes apart.
        server.reply("/ads/creative.png", {.body = kittest::pngBytes(320, 260), .contentType = "image/png"});
        server.reply("/ads/partner/vantixad_logo.jpg", {.body = kittest::pngBytes(40, 12), .contentType = "image/png"});
        server.reply("/beacon/scripts/beacon.dll", {.body = "ok"});
        ad->onAdFinished = [this] { ++finished; };
    }
    // Lets go of the ad while the game, the counter its callback writes to and the base fixture
    // still exist.
    ~PrerollAdTest() override { ad.reset(); }

    void reply(const std::string& body, int status = 200) { server.reply("/ads/lookup.html", {.status = status, .body = body}); }
    void start() { ad->showPreRoll("1439", "lvx", game); }
    // Runs replies and what falls due meanwhile, without moving the clock.
    bool waitUntil(State s) {
        return h.waitFor([&] {
            h.ms(0);
            return ad->state() == s;
        });
    }
    // The limit of 3000 is far below the 30000 delay of the slow replies, so after a timeout this
    // holds only if the pending request was cancelled.
    bool requestsSettled() {
        return h.waitFor([] { return pg::HttpClient::instance().active() == 0; }, 3000);
    }
    bool coverShown() { return game->child("backGround") != nullptr; }
    // Letterbox with no alignment is the stage's state outside an ad; while one runs it is Actual
    // and "TL".
    bool stageRestored() { return h.stage().scaleMode() == pg::ScaleMode::Letterbox && h.stage().align().empty(); }
    std::string creative() { return server.url("/ads/creative.png"); }

    std::shared_ptr<pg::Clip> game;
    std::shared_ptr<kit::VantixAd> ad = std::make_shared<kit::VantixAd>();
    int finished = 0;
};

TEST_F(PrerollAdTest, NoAdCoversTheGameOnlyUntilTheReplyAndCallsBackOnce) {
    reply("<ad><type>NOOP</type></ad>");
    game->setProp(kit::kLoadAddressProp, "http://cdn.example/games/[[DYNAMIC]]/1/ft/[[DYNAMIC]]/1/frisktide.swf");
    start();
    // The cover is up as soon as start returns, before any reply is handled.
    EXPECT_TRUE(coverShown());
    EXPECT_EQ(game->child("backGround")->width(), 800);
    EXPECT_EQ(h.stage().scaleMode(), pg::ScaleMode::Actual);
    EXPECT_EQ(h.stage().align(), "TL");
    ASSERT_TRUE(waitUntil(State::Ended));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(game->childCount(), 0u);
    EXPECT_TRUE(stageRestored());

    auto lookups = requestsTo("/ads/lookup.html");
    ASSERT_EQ(lookups.size(), 1u);
    // Only the first "[[DYNAMIC]]/1/" is taken out of the load address; the second stays and is
    // percent-encoded with the rest.
    EXPECT_EQ(lookups[0].query,
              "g=1439&h=lvx&v=1_0&type=pre&client=1&purl=null&hurl=http%3A%2F%2Fcdn.example%2Fgames%2Fft%2F%5B%5BDYNAMIC%5D%5D%2F1%2Ffrisktide.swf");
    // The beacon is a request of its own and may still be on its way when the ad has ended, so the
    // test waits for the lookup and the beacon together.
    ASSERT_TRUE(server.waitForRequests(2));
    auto beacons = requestsTo("/beacon/scripts/beacon.dll");
    ASSERT_EQ(beacons.size(), 1u);
    // The last key is the beacon code of the host code "lvx": L, V and X are 76, 86 and 88.
    EXPECT_EQ(beacons[0].query, "C1=7&C2=12345&C3=1000768688000000000");

    auto log = pg::log::recent();
    auto end = std::find(log.begin(), log.end(), "end of Advertisement");
    ASSERT_NE(end, log.end());
    EXPECT_EQ(*(end + 1), "calling onAdFinished Handler");
    // A further minute would bring out a second call from a timer left running after the end.
    h.ms(60000);
    EXPECT_EQ(finished, 1);
}

TEST_F(PrerollAdTest, AnIdOrHostCodeCannotAddKeysToTheLookup) {
    reply("<ad><type>NOOP</type></ad>");
    ad->showPreRoll("14 39&type=full", "lv#x", game);
    ASSERT_TRUE(waitUntil(State::Ended));
    auto lookups = requestsTo("/ads/lookup.html");
    ASSERT_EQ(lookups.size(), 1u);
    // The ampersand, equals sign and hash arrive encoded inside g and h, so "type=full" stays part
    // of the id. A bare hash would have ended the query there.
    EXPECT_EQ(lookups[0].query.substr(0, lookups[0].query.find("&v=")), "g=14+39%26type%3Dfull&h=lv%23x");
}

TEST_F(PrerollAdTest, AShowTimeBeyondAMinuteEndsTheAdAfterAMinute) {
    reply(lookupReply("FULL", "2000000000", creative()));
    start();
    ASSERT_TRUE(waitUntil(State::Showing));
    EXPECT_EQ(ad->showTime(), kit::VantixAd::kMaxShowTimeS);
    // Checks both sides of the limit: still showing one millisecond before it, ended exactly on
    // it.
    h.ms(kit::VantixAd::kMaxShowTimeS * 1000.0 - 1);
    EXPECT_EQ(finished, 0);
    h.ms(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(PrerollAdTest, TheBeaconCodeJoinsTheUpperCasedCharacterCodes) {
    // The code is "10", the character codes padded on the left with zeros to 8 digits, and nine
    // zeros. For "abc" the codes 65, 66 and 67 give 00656667.
    EXPECT_EQ(kit::VantixAd::beaconCode("abc"), "1000656667000000000");
    EXPECT_EQ(kit::VantixAd::beaconCode("A"), "1000000065000000000");
    // Five letters make ten digits, 7279838483, which go in whole, so the code grows to 21 digits.
    EXPECT_EQ(kit::VantixAd::beaconCode("hosts"), "107279838483000000000");   // longer than 8, uncut
}

// Each row is one reply or delay that leaves no ad to show. Rows that wait for Ended finish
// without the clock moving; the two with an advance finish only when their timeout runs out.
TEST_F(PrerollAdTest, EveryWayTheAdCouldHangEndsItAtOnceWithOneCall) {
    struct Case {
        const char* name;
        std::string body;
        int status;
        int delayMs;
        State waitFor;    // what the ad waits in before time passes
        double advanceMs; // the runtime clock then moves on this far
    };
    // Served under an image content type, so it is the body that has to be found unusable, not the
    // header.
    server.reply("/ads/not-an-image.png", {.body = "<html>no</html>", .contentType = "image/png"});
    // Held back so long that the ad stays in Loading while the test moves the runtime clock to the
    // creative timeout.
    server.reply("/ads/slow.png", {.body = kittest::pngBytes(10, 10), .contentType = "image/png", .delayMs = 30000});
    const Case cases[] = {
        {"a reply that is not XML", "<ad><t>15</t><type>EMBED", 200, 0, State::Ended, 0},
        {"an unknown type", lookupReply("BANNER", "15", creative()), 200, 0, State::Ended, 0},
        {"a show time of 0", lookupReply("EMBED", "0", creative()), 200, 0, State::Ended, 0},
        {"a show time below 1", lookupReply("FULL", "0.9", creative()), 200, 0, State::Ended, 0},
        {"a negative show time", lookupReply("EMBED", "-3", creative()), 200, 0, State::Ended, 0},
        {"no show time", lookupReply("EMBED", "", creative()), 200, 0, State::Ended, 0},
        {"the hand-over", lookupReply("UPDATE", "15", server.url("/ads/present.swf")), 200, 0, State::Ended, 0},
        {"a creative that is no image", lookupReply("EMBED", "15", server.url("/ads/not-an-image.png")), 200, 0, State::Ended, 0},
        {"a creative that is no web address", lookupReply("FULL", "15", "file:///etc/passwd"), 200, 0, State::Ended, 0},
        {"a creative never ready", lookupReply("EMBED", "15", server.url("/ads/slow.png")), 200, 0, State::Loading,
         kit::VantixAd::kCreativeTimeoutMs},
        {"a lookup never answered", "<ad/>", 200, 30000, State::LookingUp, kit::VantixAd::kLookupTimeoutMs},
        {"a failed lookup", "", 500, 0, State::Ended, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pg::log::clearRecent();
        server.reply("/ads/lookup.html", {.status = c.status, .body = c.body, .delayMs = c.delayMs});
        // A new ad and a zeroed count for each row, since the last row's ad has already ended.
        ad = std::make_shared<kit::VantixAd>();
        finished = 0;
        ad->onAdFinished = [this] { ++finished; };
        start();
        // The row with the unanswered lookup goes straight to the clock, because there is no reply
        // to wait for.
        if (c.waitFor != State::LookingUp) {
            ASSERT_TRUE(waitUntil(c.waitFor));
        }
        if (c.advanceMs > 0) {
            // One millisecond short of the timeout nothing has ended; the next one ends it.
            h.ms(c.advanceMs - 1);
            EXPECT_EQ(finished, 0);
            h.ms(1);
        }
        EXPECT_EQ(ad->state(), State::Ended);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(game->childCount(), 0u);
        EXPECT_TRUE(stageRestored());
        EXPECT_TRUE(requestsSettled());   // a request that took too long was cancelled
        h.ms(30000);
        EXPECT_EQ(finished, 1);
    }
    // The hand-over row names this address, and ending the ad must not fetch it.
    EXPECT_TRUE(requestsTo("/ads/present.swf").empty());
}

TEST_F(PrerollAdTest, AnEmbeddedAdIsLaidOutShownForItsWholeSecondsAndThenEnds) {
    reply(lookupReply("EMBED", "15.9", creative(), "https://advertiser.example/offer"));
    server.reply("/ads/template/vantix_messages.xml",
                 {.body = R"(<list><message link="https://one.example/">First</message><message link="https://two.example/">Second</message></list>)"});
    // Reseeds the host's random source and repeats its first draw on a second generator with the
    // same seed, which predicts the message the ad picks: "First" below 0.5, else "Second".
    // Another draw from the host source before the pick would break the match.
    const std::uint64_t seed = 99;
    pg::Domain::host().random().reseed(seed);
    pg::Random expected(seed);
    const char* pick = expected.next() < 0.5 ? "First" : "Second";

    start();
    ASSERT_TRUE(waitUntil(State::Showing));
    auto c = ad->container();
    EXPECT_EQ(ad->showTime(), 15);
    // Centres the 300 by 250 area from the reply, not the larger picture, in 800 by 480: x is 250
    // and y is 115.
    EXPECT_EQ(c->x(), 800 / 2 - 150);
    EXPECT_EQ(c->y(), 480 / 2 - 125);
    auto progress = c->get<pg::Node>("progressBar");
    EXPECT_EQ(progress->y(), 260 + 5);   // the creative is taller than the ad area
    EXPECT_EQ(c->get<pg::TextBox>("h_txt")->text(), "Advertisement");
    EXPECT_EQ(c->get<pg::Node>("h_txt")->y(), -20);
    // The lower text hangs from the progress bar's y, so the taller picture pushes it down as
    // well, to 303.
    EXPECT_EQ(c->get<pg::Node>("b_txt")->y(), 265 + 38);
    EXPECT_EQ(c->get<pg::Node>("adContainer")->mask()->width(), 300);
    // The bar grows from 1 to 300 pixels, so 299 are left, spread over one second more than the 15
    // shown at 24 frames a second: about 0.78 pixels a frame.
    EXPECT_DOUBLE_EQ(ad->barSpeed(), 299.0 / 16 / 24);

    // The message list and the logo picture arrive by requests of their own after the ad is
    // already showing, so each is waited for before its text, size or place is checked.
    ASSERT_TRUE(h.waitFor([&] { return ad->currentMessage() != kit::VantixAd::kDefaultMessage; }));
    auto logo = c->get<pg::Container>("logo");
    ASSERT_TRUE(h.waitFor([&] { return logo->width() > 0; }));
    // The logo's right edge lines up with the bar's, 40 being the width of the logo picture, and
    // floor puts it on a whole pixel.
    EXPECT_EQ(logo->x(), std::floor(progress->x() + progress->width() - 40));
    EXPECT_EQ(logo->y(), std::floor(progress->y() + progress->height() + 7));
    EXPECT_EQ(ad->currentMessage(), pick);

    // The container takes every click: the logo and the message line open the ad's link too.
    ASSERT_TRUE(h.tap(*c->get<pg::Node>("adContainer")));
    ASSERT_TRUE(h.tap(*logo));
    ASSERT_TRUE(h.tap(*c->child("messageLine")));
    // Three taps open five links: the ad area opens the ad's link alone, while the logo and the
    // message line each open their own link first and then the ad's.
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://advertiser.example/offer", server.url("/site/"),
                                                  "https://advertiser.example/offer", ad->currentLink(),
                                                  "https://advertiser.example/offer"}));

    auto bar = c->get<pg::Container>("progressBar")->child("bar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->width(), 1);
    h.ms(1000);   // 24 frames
    EXPECT_NEAR(bar->width(), 1 + 24 * ad->barSpeed(), 1e-9);
    // Brings the clock to 14999 ms, so the next millisecond completes the 15 seconds that "15.9"
    // is cut to.
    h.ms(15000 - 1000 - 1);
    EXPECT_EQ(finished, 0);
    // After 360 frames at about 0.78 the bar is near 281 pixels, because its speed allows for a
    // sixteenth second.
    EXPECT_LT(bar->width(), 300);   // never full
    h.ms(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(game->childCount(), 0u);
    EXPECT_TRUE(stageRestored());
}

// A full ad starts at the game's origin instead of being centred, and has no heading, bar, logo or
// message line.
TEST_F(PrerollAdTest, AFullAdStandsAloneAtTheGamesCorner) {
    reply(lookupReply("FULL", "3", creative()));
    start();
    ASSERT_TRUE(waitUntil(State::Showing));
    auto c = ad->container();
    EXPECT_EQ(c->x(), 0);
    EXPECT_EQ(c->y(), 0);
    EXPECT_EQ(c->childCount(), 1u);   // the creative's loader only
    EXPECT_EQ(c->child("h_txt"), nullptr);
    h.ms(2999);
    EXPECT_EQ(finished, 0);
    h.ms(1);
    EXPECT_EQ(finished, 1);
    // With no message line to fill, the message list is not requested.
    EXPECT_TRUE(requestsTo("/ads/template/vantix_messages.xml").empty());
}

TEST_F(PrerollAdTest, LinksFromRepliesOpenOnlyIfHttpAndEmptyListsKeepTheDefaults) {
    reply(lookupReply("EMBED", "5", creative(), "javascript:alert(1)"));
    server.reply("/ads/template/vantix_messages.xml", {.body = "<list></list>"});
    start();
    ASSERT_TRUE(waitUntil(State::Showing));
    auto line = ad->container()->get<pg::Container>("messageLine");
    ASSERT_TRUE(line);
    // The line gets its text only after the list reply is handled, so the defaults are checked
    // once that has happened.
    ASSERT_TRUE(h.waitFor([&] { return !line->get<pg::TextBox>("messageTxt")->text().empty(); }));
    EXPECT_EQ(ad->currentMessage(), kit::VantixAd::kDefaultMessage);
    EXPECT_EQ(ad->currentLink(), server.url("/site/advertisers-get-started.html") +
                                     "?utm_source=4_1&utm_medium=messages&utm_content=1&utm_campaign=vantix");
    ASSERT_TRUE(h.tap(*ad->container()->child("adContainer")));
    // The tap lands, but the script link from the reply is not opened.
    EXPECT_TRUE(opened().empty());
    ASSERT_TRUE(h.tap(*line));
    // The message line still opens its own default link, and with no usable ad link nothing
    // follows it.
    EXPECT_EQ(opened(), std::vector<std::string>{ad->currentLink()});
}

// An unset callback and one that throws end the same way: the line is logged and the game is sent
// on to frame 2, playing, so the player is not left on a stopped game.
TEST_F(PrerollAdTest, WithoutAWorkingCallbackTheGamePlaysOnFromFrameTwo) {
    reply("<ad><type>NOOP</type></ad>");
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "raising" : "unset");
        // Without this the second pass could find the line logged by the first.
        pg::log::clearRecent();
        game->showFrame(1);
        ad = std::make_shared<kit::VantixAd>();
        if (throws) ad->onAdFinished = [] { throw std::runtime_error("broken"); };
        start();
        ASSERT_TRUE(waitUntil(State::Ended));
        EXPECT_EQ(game->frame(), 2);
        EXPECT_TRUE(game->playing());
        auto log = pg::log::recent();
        EXPECT_NE(std::find(log.begin(), log.end(), "onAdFinished Not Found"), log.end());
    }
}

TEST_F(PrerollAdTest, AGameThatGoesAwayDuringTheAdIsNeverCalledBack) {
    reply(lookupReply("FULL", "5", creative()));
    start();
    ASSERT_TRUE(waitUntil(State::Showing));
    h.stage().removeChild(game.get());
    // Well past the 5 second show time, so a timer that still ran would have called back by now.
    h.ms(20000);
    EXPECT_EQ(ad->state(), State::Abandoned);
    EXPECT_EQ(finished, 0);

    // Unloading the module stops the ad where it stands.
    pg::Domain module("module:frisktide", &pg::Domain::host());
    h.stage().addChild(game);
    // The first ad is Abandoned, so the unloading case needs a new one on the re-added game.
    ad = std::make_shared<kit::VantixAd>();
    ad->onAdFinished = [this] { ++finished; };
    {
        // Only start runs in the module's scope. That ties the ad's work to the module, so
        // teardown can stop it even though the waiting happens outside the scope.
        pg::Domain::Scope scope(module);
        start();
    }
    ASSERT_TRUE(waitUntil(State::Showing));
    module.teardown();
    h.ms(20000);
    EXPECT_EQ(finished, 0);
}

}  // namespace
