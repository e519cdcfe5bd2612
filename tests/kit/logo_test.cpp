/*
 * Taps the logo and share clips of one game while a second game's document is on the same stage,
 * and checks that only the owning document opens its links.
 */
#include "kit/logo.hpp"

#include <gtest/gtest.h>

#include "kit/fb_share.hpp"
#include "screen_fixture.hpp"

namespace {

using kit::GameObj;

// A document whose link openers say which game's they are.
class OwnGameDocument : public kittest::FixtureDocument {
public:
    // Records the call and then runs the base opener, so a test can check both who was asked and
    // which link opened.
    void callLumivox() override { calls.push_back("callLumivox"); kittest::FixtureDocument::callLumivox(); }
    void callFBShare() override { calls.push_back("callFBShare"); kittest::FixtureDocument::callFBShare(); }
};

class LogoTest : public kittest::ScreenFixture {
protected:
    LogoTest() {
        game->setPosition(0, 0);
        // Added before game and therefore below it, so a clip that asked the wrong document would
        // leave an entry in other's calls.
        h.stage().addChild(other);
        h.stage().addChild(game);
        kit::GameObj::useProfile(kit::Profile::Meetmuse);
    }
    std::shared_ptr<OwnGameDocument> game = std::make_shared<OwnGameDocument>();
    std::shared_ptr<OwnGameDocument> other = std::make_shared<OwnGameDocument>();   // another game's, below
};

TEST_F(LogoTest, TheLogoAndShareClipsPlaceThemselvesAndOpenTheirGamesLinks) {
    auto logo = std::make_shared<kit::Logo_MT8>();
    auto share = std::make_shared<kit::FBShare_MT8>();
    game->addChild(logo);
    game->addChild(share);
    EXPECT_EQ(logo->x(), 5);
    EXPECT_EQ(logo->y(), 10);
    EXPECT_EQ(share->x(), 615);
    EXPECT_EQ(share->y(), 475);
    EXPECT_TRUE(logo->child("lvxlogo")->handCursor());

    ASSERT_TRUE(h.tap(*logo->child("lvxlogo")));
    ASSERT_TRUE(h.tap(*share->child("fbshare")));
    EXPECT_EQ(game->calls, (std::vector<std::string>{"callLumivox", "callFBShare"}));
    EXPECT_TRUE(other->calls.empty());
    // The links come in tap order, logo first.
    EXPECT_EQ(opened(), (std::vector<std::string>{GameObj::_logoClick, GameObj::facebookShareURL}));
}

}  // namespace
