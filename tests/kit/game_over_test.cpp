/*
 * Plays the end screens as a player would: a screen is attached to the document, told by init how
 * the game ended, and tapped part by part. The outcome is read from the calls the document
 * recorded, the links that were opened, and the level flags in GameObj with their saved copy. The
 * profile is chosen before the screen is built, because the flags and links come from it. Buttons
 * that lead on take the screen down, while thumbnails and logo leave it up.
 */
#include "kit/game_over.hpp"

#include <gtest/gtest.h>

#include "kit/hosting.hpp"
#include "kit/panel_game_over.hpp"
#include "screen_fixture.hpp"

namespace {

using kit::GameObj;
using kit::Profile;

class GameOverTest : public kittest::ScreenFixture {
protected:
    // Returns a screen that is attached but not yet initialised, so each test passes its own end
    // type and options to init.
    template <class Screen>
    std::shared_ptr<Screen> show() {
        auto screen = std::make_shared<Screen>();
        screen->setPosition(325, 250);
        doc->customGameOver.attach(*doc, screen);
        return screen;
    }
    // The path must name an existing child. To test that a part is absent, call child() and
    // compare the result with nullptr.
    bool tap(const pg::Container& screen, const char* path) { return h.tap(*screen.child(path)); }
    int frameOf(const pg::Container& screen, const char* path) { return screen.get<pg::Clip>(path)->frame(); }
};

TEST_F(GameOverTest, TheEndTypeChoosesTheFaceAndTheOptionOffersNextLevel) {
    struct Case {
        const char* type;
        bool skip;
        int frame;
        bool nextLevelShown;
    };
    // Three spellings give the win face, frame 3. The match is not simply blind to case: all
    // capitals give frame 2, as does empty text.
    const Case cases[] = {
        {"gameComplete", true, 3, false}, {"gamecomplete", false, 3, false}, {"GameComplete", false, 3, false},
        {"GAMECOMPLETE", false, 2, false}, {"gameOver", true, 2, true},      {"", false, 2, false},
    };
    useGame(Profile::Snoopwell);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto screen = show<kit::LVXGameOver>();
        screen->init(c.type, c.skip);
        // Lets the timeline run on, so the check also shows that the chosen frame holds.
        h.frames(3);
        EXPECT_EQ(screen->frame(), c.frame);
        EXPECT_EQ(screen->winStatus(), c.frame == 3);
        EXPECT_EQ(screen->skipStatus(), c.skip);
        // The next-level button belongs to the losing face. On a win the option is still reported
        // by skipStatus, but no button is looked up.
        if (c.frame == 2) {
            EXPECT_EQ(screen->child("mc_playAgainAll.btn_nextLevel") != nullptr, c.nextLevelShown);
        }
    }
}

TEST_F(GameOverTest, ButtonsReachTheDocumentAndMeetmusesNextLevelOpensItFirst) {
    struct Case {
        const char* name;
        // A function and not a finished screen, so the screen is built after useGame has set the
        // profile for its case.
        std::function<std::shared_ptr<kit::GameOver>()> make;
        const char* type;
        int level;
        const char* button;
        std::vector<std::string> calls;
        const char* open;   // _levelCompleted afterwards
        int flushes;
    };
    auto mt8 = [this] { return std::static_pointer_cast<kit::GameOver>(show<kit::LVXGameOver_MT8>()); };
    auto snoopwell = [this] { return std::static_pointer_cast<kit::GameOver>(show<kit::LVXGameOver>()); };
    // Levels count from 1 and flags from 0, so the level after 2 is flag 2, the third entry. After
    // level 6 there is no flag 6: nothing opens, yet the store is still flushed once. The plain
    // screen in the last row neither opens a level nor flushes, even with Meetmuse's profile.
    const Case cases[] = {
        {"try again", mt8, "gameOver", 2, "mc_playAgainAll.btn_tryAgain", {"playAgainLose"}, "true,false,false,false,false,false", 0},
        {"play again", mt8, "gameComplete", 6, "btn_playAgain", {"playAgainWin"}, "true,false,false,false,false,false", 0},
        {"next level", mt8, "gameOver", 2, "mc_playAgainAll.btn_nextLevel", {"skipLevel"}, "true,false,true,false,false,false", 1},
        {"next after the last", mt8, "gameOver", 6, "mc_playAgainAll.btn_nextLevel", {"skipLevel"}, "true,false,false,false,false,false", 1},
        {"Snoopwell's next level", snoopwell, "gameOver", 2, "mc_playAgainAll.btn_nextLevel", {"skipLevel"}, "true,false,false,false,false,false", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useGame(Profile::Meetmuse);
        // Cleared after useGame, so that whatever setting up the game did is not counted against
        // the button.
        doc->calls.clear();
        doc->flushes = 0;
        auto screen = c.make();
        screen->init(c.type, true, c.level);
        ASSERT_TRUE(tap(*screen, c.button));
        EXPECT_EQ(doc->calls, c.calls);
        EXPECT_EQ(GameObj::_levelCompleted.toText(), c.open);
        EXPECT_EQ(doc->flushes, c.flushes);
        // The file is compared only where a flush is expected; without one it need not match
        // memory.
        if (c.flushes) {
            EXPECT_EQ(onDisk("levelCompleted"), c.open);
        }
        EXPECT_EQ(screen->parent(), nullptr);
    }

    // Next level after level 0 opens level 1.
    useGame(Profile::Meetmuse);
    // Flag 0 starts as true, so it is cleared first; otherwise opening it would change nothing
    // that the test could see.
    GameObj::_levelCompleted.setAt(0, false);
    auto screen = mt8();
    screen->init("gameOver", true, 0);
    ASSERT_TRUE(tap(*screen, "mc_playAgainAll.btn_nextLevel"));
    EXPECT_EQ(GameObj::_levelCompleted.toText(), "true,false,false,false,false,false");
}

TEST_F(GameOverTest, ThumbnailsAndLogoOpenTheProfilesLinksAndTheScreenStays) {
    useGame(Profile::Meetmuse);
    auto lose = show<kit::LVXGameOver_MT8>();
    lose->init("gameOver", false, 1);
    for (const char* part : {"lose_thumb1", "lose_thumb2", "lose_thumb3", "lvx_logo"}) ASSERT_TRUE(tap(*lose, part)) << part;
    // This takes over the document's slot. The first screen stays usable below because the test
    // holds its own pointer to it.
    auto win = show<kit::LVXGameOver_MT8>();
    win->init("gameComplete", false, 1);
    for (const char* part : {"win_thumb1", "win_thumb3"}) ASSERT_TRUE(tap(*win, part)) << part;
    // The links are listed in the order of the taps, across both screens.
    EXPECT_EQ(opened(), (std::vector<std::string>{GameObj::_loseThumbClick1, GameObj::_loseThumbClick2,
                                                  GameObj::_loseThumbClick3, GameObj::_logoClick,
                                                  GameObj::_winThumbClick1, GameObj::_winThumbClick3}));
    EXPECT_TRUE(doc->calls.empty());
    EXPECT_EQ(win->parent(), doc.get());
    EXPECT_TRUE(lose->child("lvx_logo")->handCursor());

    // Meetmuse's copy holds one fresh empty clip for an end-screen thumbnail.
    EXPECT_EQ(win->get<pg::Container>("thumbnail_load_clip")->childCount(), 1u);
}

// Stopping the sounds is the game's own screen hook (its tests check it), so none is played here.
TEST_F(GameOverTest, TheGameOverEntryShowsTheWinFaceSeventyTwoFramesLater) {
    useGame(Profile::Meetmuse);
    // The document calls this once the delay is over. It adds, initialises and places the screen
    // itself, and the screen it returns is then found in customGameOver.
    doc->makeGameOver = [this] {
        auto screen = std::make_shared<kit::LVXGameOver_MT8>();
        doc->addChild(screen);
        screen->init("gameComplete", false, 3);
        kit::placeScreen(*screen);
        return screen;
    };
    doc->doGameOver("gameComplete", false, 3, 3);
    // Checks both sides of the limit: after 71 frames the slot is still empty, and one frame later
    // the screen is there.
    h.frames(71);
    EXPECT_FALSE(doc->customGameOver);
    h.frames(1);
    auto screen = doc->customGameOver.as<kit::LVXGameOver_MT8>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->frame(), 3);
    ASSERT_TRUE(tap(*screen, "btn_playAgain"));
    EXPECT_EQ(doc->calls, std::vector<std::string>{"playAgainWin"});
}

// Chooses the profile in the constructor, so every test starts with externalLinkRef at "BOTH".
class PanelGameOverTest : public GameOverTest {
protected:
    PanelGameOverTest() { useGame(Profile::Jiltwing); }
};

TEST_F(PanelGameOverTest, FromTheAppPackageBothLinksShowAndEveryPartOpensItsLink) {
    auto screen = show<kit::jiltwing::LVXGameOver>();
    screen->init("gameOver", true);
    EXPECT_EQ(GameObj::externalLinkRef, "BOTH");
    // Frame 4 carries both link buttons. The portal test below expects frame 3, which has the
    // tutorial alone.
    EXPECT_EQ(frameOf(*screen, "mcExternalLinks"), 4);
    for (const char* part : {"mcExternalLinks.btn_shareScore", "mcExternalLinks.btn_videoTutorial", "hit_area", "thumbClip"})
        ASSERT_TRUE(tap(*screen, part)) << part;
    // In tap order: the share button opens facebookURL, the tutorial button the video, hit_area
    // the strip link and thumbClip the thumbnail link.
    EXPECT_EQ(opened(), (std::vector<std::string>{GameObj::facebookURL, GameObj::_gameVideoURL,
                                                  GameObj::_gameTrackingStrip, GameObj::_gameTrackingThumb}));
    ASSERT_TRUE(tap(*screen, "mc_playAgainAll.btn_nextLevel"));
    EXPECT_EQ(doc->calls, std::vector<std::string>{"skipLevel"});
}

TEST_F(PanelGameOverTest, PlayAgainRestartsTheLevelAfterALossAndTheGameAfterAWin) {
    auto lost = show<kit::jiltwing::LVXGameOver>();
    lost->init("gameOver", false);
    EXPECT_EQ(lost->child("mc_playAgainAll.btn_nextLevel"), nullptr);
    // Both faces have a btn_playAgain. This one sits inside mc_playAgainAll and reports a loss;
    // the win face has its own directly on the screen.
    ASSERT_TRUE(tap(*lost, "mc_playAgainAll.btn_playAgain"));
    auto won = show<kit::jiltwing::LVXGameOver>();
    won->init("GameComplete", false);
    EXPECT_EQ(won->frame(), 3);
    ASSERT_TRUE(tap(*won, "btn_playAgain"));
    EXPECT_EQ(doc->calls, (std::vector<std::string>{"playAgainLose", "playAgainWin"}));
}

TEST_F(PanelGameOverTest, AModuleLoadedFromAPortalShowsOnlyTheVideoTutorial) {
    // Has to be set before init, which by its end has turned "BOTH" into "VT" for this web
    // address. The app package test sets no address and keeps "BOTH".
    doc->setProp(kit::kLoadAddressProp, "https://games.rivetry.example/swf/jiltwing.swf");
    auto screen = show<kit::jiltwing::LVXGameOver>();
    screen->init("gameOver", false);
    EXPECT_EQ(GameObj::externalLinkRef, "VT");
    EXPECT_EQ(frameOf(*screen, "mcExternalLinks"), 3);
    EXPECT_EQ(screen->child("mcExternalLinks.btn_shareScore"), nullptr);
    ASSERT_TRUE(tap(*screen, "mcExternalLinks.btn_videoTutorial"));
    EXPECT_EQ(opened(), std::vector<std::string>{GameObj::_gameVideoURL});

    // Cupidcam's copy carries the same check.
    auto cc7 = show<kit::LVXGameOver_CC7>();
    // The first half of the test left "VT" in this static field. Without putting "BOTH" back, the
    // check below would pass even if checkDomainStatus did nothing.
    GameObj::externalLinkRef = "BOTH";
    cc7->checkDomainStatus();
    EXPECT_EQ(GameObj::externalLinkRef, "VT");
}

}  // namespace
