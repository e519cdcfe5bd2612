/*
 * Runs the ad strip inside a game document that sits in a host clip, with the loopback server as
 * the ad network. strip() builds a new document and bar for each case, and the bar does its work
 * when it arrives on the stage. It searches the game document's address for portal domains; on a
 * match it hides and sets GameObj::_gameHostStatus, otherwise it requests its image with the
 * host's address in the query. That flag and the profile are static, so one strip's result would
 * carry over to the next unless a test sets them again.
 */
#include "kit/ad_strip.hpp"

#include <gtest/gtest.h>

#include "ad_fixture.hpp"
#include "kit/hosting.hpp"
#include "pg/display/art.hpp"
#include "pg/display/domain.hpp"
#include "pg/runtime/module.hpp"
#include "pg/services/image_loader.hpp"
#include "screen_fixture.hpp"

namespace {

using kit::GameObj;
using kit::VantixBar;

// The host's movie on the stage, and a game module's document inside it.
class AdStripTest : public kittest::AdFixture {
protected:
    AdStripTest() {
        module.setArt(pg::ArtLibrary::parse(R"({"include": ["kit_screens.json"]})", "strip-test.json",
                                            pg::ModuleSlot::packageDir()));
        // Must be in place before a strip is added, because a visible strip asks for its image on
        // arrival.
        server.reply("/ads/lookup.html", {.body = kittest::pngBytes(300, 30), .contentType = "image/png"});
        GameObj::useProfile(kit::Profile::Frisktide);
        host->setProp(kit::kLoadAddressProp, "file:///opt/petalgrove/petalgrove");
        h.stage().addChild(host);
    }

    // A strip on a fresh game document; the document's load address when one is given.
    std::shared_ptr<VantixBar> strip(const VantixBar::Copy& copy, const char* address = nullptr) {
        // Makes the module the current domain while the document and the bar are built, so that
        // the strip's symbols come from the module's art.
        pg::Domain::Scope scope(module);
        game = std::make_shared<kittest::FixtureDocument>();
        // Has to be set before the bar is added below: host is already on the stage, so that call
        // is the arrival at which the address is read.
        if (address) game->setProp(kit::kLoadAddressProp, address);
        host->addChild(game);
        auto bar = std::make_shared<VantixBar>(copy);
        game->addChild(bar);
        return bar;
    }
    // The picture comes over the loopback server some time after the strip arrives, so this waits
    // until the loader in loaderClip has one. An empty clip or another kind of child counts as not
    // shown yet.
    bool imageShown(const VantixBar& bar) {
        return h.waitFor([&] {
            auto loader = bar.get<pg::Container>("loaderClip")->childAt(0);
            auto image = std::dynamic_pointer_cast<pg::ImageLoader>(loader);
            return image && image->picture();
        });
    }

    // Declared before the clips, so it is destroyed after them and outlives everything built from
    // its art.
    pg::Domain module{"module:frisktide", &pg::Domain::host()};
    std::shared_ptr<pg::Clip> host = std::make_shared<pg::Clip>();
    std::shared_ptr<kittest::FixtureDocument> game;
};

TEST_F(AdStripTest, OutsideTheMakersPortalsTheStripShowsItsImage) {
    auto bar = strip(VantixBar::kFrisktide);
    EXPECT_EQ(bar->x(), -1);
    EXPECT_EQ(bar->y(), 490);
    EXPECT_TRUE(bar->child("mc_common")->visible());
    ASSERT_TRUE(imageShown(*bar));
    EXPECT_FALSE(GameObj::_gameHostStatus);

    // The strip asks with the outermost movie's address; the domain test read the module's own.
    auto asked = requestsTo("/ads/lookup.html");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].query, "type=strip&g=1439&h=lvx&hurl=file%3A%2F%2F%2Fopt%2Fpetalgrove%2Fpetalgrove");

    // A click does nothing in this copy; a second arrival asks nothing more.
    bar->setY(400);
    ASSERT_TRUE(h.tap(*bar->child("mc_common")));
    EXPECT_TRUE(game->calls.empty());
    EXPECT_TRUE(opened().empty());
    // Taking the bar out and putting it back is a second arrival; the count must stay at one
    // request.
    game->removeChild(bar.get());
    game->addChild(bar);
    h.ms(100);
    EXPECT_EQ(requestsTo("/ads/lookup.html").size(), 1u);
}

TEST_F(AdStripTest, AnyPortalDomainInTheModulesAddressHidesTheStrip) {
    struct Case {
        const char* name;
        VantixBar::Copy copy;
        const char* address;
        bool hidden;
    };
    // The domain may stand anywhere in the address, even in the query. The list depends on the
    // copy: the same outside portal hides Jiltwing's strip but not Frisktide's. Without an address
    // there is nothing to match and the strip shows.
    const Case cases[] = {
        {"the maker's portal", VantixBar::kFrisktide, "https://www.lumivox.example/games/frisktide.swf", true},
        {"a portal in the query", VantixBar::kFrisktide, "http://cdn.example/load?from=rivetry.example", true},
        {"the outside portal, Frisktide", VantixBar::kFrisktide, "https://playden.example/frisktide.swf", false},
        {"the outside portal, Jiltwing", VantixBar::kJiltwing, "https://playden.example/jiltwing.swf", true},
        {"Jiltwing from the app package", VantixBar::kJiltwing, nullptr, false},
    };
    std::size_t shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A hidden strip leaves this static flag true, which would spoil the check of the next
        // visible one.
        GameObj::_gameHostStatus = false;
        auto bar = strip(c.copy, c.address);
        EXPECT_EQ(bar->child("mc_common")->visible(), !c.hidden);
        EXPECT_EQ(GameObj::_gameHostStatus, c.hidden);
        if (!c.hidden) {
            ++shown;
            EXPECT_TRUE(imageShown(*bar));
        }
    }
    // Leaves time for a late request from a hidden strip. Two of the five cases show their strip,
    // so exactly two requests may have arrived.
    h.ms(100);
    EXPECT_EQ(requestsTo("/ads/lookup.html").size(), shown);
}

TEST_F(AdStripTest, JiltwingsStripKeepsItsPlaceAndOpensTheMakersPortal) {
    // Replaces the Frisktide profile set by the fixture, and must come before the strip is built
    // and the click address is compared.
    GameObj::useProfile(kit::Profile::Jiltwing);
    auto bar = strip(VantixBar::kJiltwing);
    EXPECT_EQ(bar->x(), 0);
    EXPECT_EQ(bar->y(), 0);
    ASSERT_TRUE(imageShown(*bar));
    ASSERT_TRUE(h.tap(*bar->child("mc_common")));
    EXPECT_EQ(opened(), std::vector<std::string>{GameObj::_logoClick});
}

}  // namespace
