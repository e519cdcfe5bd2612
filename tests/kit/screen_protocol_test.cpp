/*
 * Checks the protocol between a game's document and the kit's screens: which screens come off,
 * which hook runs and when. The documents here stand in for games by recording their hooks in
 * calls and attaching plain named clips as screens. The holders customGameOver, customLevelWin and
 * customLevelSelect keep the shown screen, and the removing members work through them before
 * running the hook. The game over delay is counted in frames, so those tests step the stage frame
 * by frame.
 */
#include "kit/screen_protocol.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/game_obj.hpp"
#include "pg/base/log.hpp"
#include "pg/display/stage.hpp"
#include "pg/services/browser.hpp"
#include "sound_fixture.hpp"

namespace {

// A blank clip that stands for a screen; its name is what children() reports.
std::shared_ptr<pg::Clip> screen(const std::string& name) {
    auto c = std::make_shared<pg::Clip>();
    c->setName(name);
    return c;
}

// A game's document of the common design: it records its hooks and shows plain clips as screens.
class Document : public kit::KitDocument {
public:
    // Hooks in the order they ran, with their argument where there is one. Tests clear it between
    // rounds to see a single call's effect.
    std::vector<std::string> calls;
    using kit::KitDocument::gameStatus;
    using kit::KitDocument::skipOption;
    using kit::KitDocument::current_level;

protected:
    void playAgainWin() override { calls.push_back("playAgainWin"); }
    void playAgainLose() override { calls.push_back("playAgainLose"); }
    void skipLevel() override { calls.push_back("skipLevel"); }
    void startLevel(int levelNum) override { calls.push_back("startLevel " + std::to_string(levelNum)); }
    void showCompletion() override { calls.push_back("completion"); }
    void showLevelSelection() override {
        // Makes a new clip on each call, which lets a test tell a fresh level select from the one
        // it replaced.
        customLevelSelect.attach(*this, screen("levelSelect"));
        kit::placeScreen(*customLevelSelect.get());
    }
    void addCustomGameOver() override {
        // Records the status along with the hook, which shows that gameStatus was already set when
        // the hook ran.
        calls.push_back("gameOver " + gameStatus);
        customGameOver.attach(*this, screen("gameOver"));
        kit::placeScreen(*customGameOver.get());
    }
};

// A document that offers only what every game offers.
class BareDocument : public kit::KitDocument {
protected:
    // The hooks for starting a level, showing level selection and showing completion are not
    // overridden, so calls to them fall through to the base class.
    void playAgainWin() override {}
    void playAgainLose() override {}
    void skipLevel() override {}
    void addCustomGameOver() override {}
};

class ScreenProtocolTest : public kittest::SoundFixture {
protected:
    ScreenProtocolTest() {
        h.art(R"({"sounds": {"Music": {"duration": 4000}}})");
        h.stage().addChild(doc);
    }
    // The document's children by name, bottom first.
    std::string children() {
        std::string out;
        for (auto& c : doc->children()) out += (out.empty() ? "" : ",") + c->name();
        return out;
    }
    // Attaches the three screens directly, without going through the protocol, so no hook is
    // recorded.
    void showAllScreens() {
        doc->customGameOver.attach(*doc, screen("gameOver"));
        doc->customLevelWin.attach(*doc, screen("levelWin"));
        doc->customLevelSelect.attach(*doc, screen("levelSelect"));
    }
    std::shared_ptr<Document> doc = std::make_shared<Document>();
};

// Each row is a member that must clear all three screens and then run exactly one hook, shown by
// the argument where it has one.
TEST_F(ScreenProtocolTest, RemovingMembersTakeEveryKitScreenOffThenRunTheirHook) {
    struct Call {
        const char* name;
        std::function<void(kit::KitDocument&)> call;
        const char* hook;
    };
    const Call calls[] = {
        {"lvxGameOver(true)", [](kit::KitDocument& d) { d.lvxGameOver(true); }, "playAgainWin"},
        {"lvxGameOver(false)", [](kit::KitDocument& d) { d.lvxGameOver(false); }, "playAgainLose"},
        {"lvxSkipLevel", [](kit::KitDocument& d) { d.lvxSkipLevel(); }, "skipLevel"},
        {"levelSelectBtnHandler(2)", [](kit::KitDocument& d) { d.levelSelectBtnHandler(2); }, "startLevel 2"},
        {"callGameWin", [](kit::KitDocument& d) { d.callGameWin(); }, "completion"},
    };
    // An ordinary child that has to survive each row, which shows that only the kit's screens are
    // taken off.
    auto game = screen("game");
    doc->addChild(game);
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        showAllScreens();
        doc->calls.clear();
        c.call(*doc);
        EXPECT_EQ(children(), "game");
        // The holders are emptied too, not just the document's child list.
        EXPECT_FALSE(doc->customGameOver || doc->customLevelWin || doc->customLevelSelect);
        EXPECT_EQ(doc->calls, std::vector<std::string>{c.hook});
    }
}

TEST_F(ScreenProtocolTest, AScreenNoLongerOnTheDocumentIsLeftAlone) {
    auto elsewhere = screen("elsewhere");
    h.stage().addChild(elsewhere);
    auto levelWin = screen("levelWin");
    doc->customLevelWin.attach(*doc, levelWin);
    // Adding the clip here takes it off the document, while the document's holder still points to
    // it.
    elsewhere->addChild(levelWin);   // moved away by someone else

    doc->lvxGameOver(false);
    // Removal goes by the screen's present parent: it stays where it was moved, the holder keeps
    // it, and the hook runs all the same.
    EXPECT_EQ(levelWin->parent(), elsewhere.get());
    EXPECT_EQ(doc->customLevelWin.get(), levelWin);
    EXPECT_EQ(doc->calls, std::vector<std::string>{"playAgainLose"});

    doc->customLevelWin.attach(*doc, levelWin);   // shown again, reused
    EXPECT_EQ(levelWin->parent(), doc.get());
    EXPECT_EQ(children(), "levelWin");
}

TEST_F(ScreenProtocolTest, LevelSelectStopsTheSoundsAndShowsANewSelectBelowTheToggle) {
    sm().playSound("Music");
    doc->vc = screen("vc");
    // Added first, and so at the bottom, so that finding it on top afterwards proves it was
    // raised.
    doc->addChild(doc->vc);
    doc->addChild(screen("game"));
    showAllScreens();
    auto first = doc->customLevelSelect.get();

    doc->lvxLevelSelect();
    EXPECT_TRUE(sm().inGameSound().empty());
    // The three old screens are gone, the new select lies above the game, and vc is above both.
    EXPECT_EQ(children(), "game,levelSelect,vc");
    ASSERT_TRUE(doc->customLevelSelect);
    EXPECT_NE(doc->customLevelSelect.get(), first);
    EXPECT_EQ(doc->customLevelSelect.get()->x(), 325);
    EXPECT_EQ(doc->customLevelSelect.get()->y(), 250);
}

TEST_F(ScreenProtocolTest, GameOverWaitsItsSecondsInFramesAtTheCurrentRate) {
    struct Delay {
        double rate;
        std::uint32_t seconds;
        int frames;
    };
    // The wait is seconds times frame rate, 3 at 24 being 72 and 2 at 12 being 24, but at least
    // one frame, so 0 seconds still shows on the next frame.
    for (const Delay& d : {Delay{24, 0, 1}, Delay{24, 3, 72}, Delay{12, 2, 24}}) {
        SCOPED_TRACE(std::to_string(d.seconds) + " s at " + std::to_string(int(d.rate)) + " fps");
        doc->calls.clear();
        // Set before doGameOver, which has to count in the new rate.
        h.stage().setFrameRate(d.rate);
        doc->doGameOver("gameComplete", true, d.seconds, 4, 1500);
        EXPECT_EQ(doc->gameStatus, "gameComplete");
        EXPECT_TRUE(doc->skipOption);
        EXPECT_EQ(doc->current_level, 4);
        // One frame short of the wait nothing has run; the next frame runs the hook.
        h.frames(d.frames - 1);
        EXPECT_TRUE(doc->calls.empty());
        h.frames(1);
        EXPECT_EQ(doc->calls, std::vector<std::string>{"gameOver gameComplete"});
        EXPECT_FALSE(doc->gameOverPending());
        EXPECT_EQ(doc->customGameOver.get()->x(), 325);
        // Further frames must not run the hook again once the wait is over.
        h.frames(100);
        EXPECT_EQ(doc->calls.size(), 1u);
    }
}

// The second call replaces the status, the skip option and the length of the wait, but the frames
// already counted still count: 30 and 17 make 47, and the 48th shows the screen.
TEST_F(ScreenProtocolTest, ASecondGameOverDuringTheDelayChangesItAndTheCountGoesOn) {
    doc->doGameOver("gameOver", true, 3);
    h.frames(30);
    doc->doGameOver("gameComplete", false, 2);   // 48 frames, 30 of them already counted
    h.frames(17);
    EXPECT_TRUE(doc->calls.empty());
    h.frames(1);
    EXPECT_EQ(doc->calls, std::vector<std::string>{"gameOver gameComplete"});
    EXPECT_FALSE(doc->skipOption);
    h.frames(100);
    EXPECT_EQ(doc->calls.size(), 1u);
}

TEST_F(ScreenProtocolTest, LinkOpenersOpenTheProfilesLinksAndIgnoreWhatCannotOpen) {
    // The opener below writes into this local by reference, so it has to be replaced before the
    // test returns.
    std::vector<std::string> opened;
    pg::Browser::setOpener([&](const std::string& a) {
        opened.push_back(a);
        return false;   // a failure to open changes nothing
    });
    kit::GameObj::useProfile(kit::Profile::Jiltwing);
    doc->callLumivox();
    doc->callFBShare();
    doc->faceBookCall();
    doc->callVideo();
    doc->callLumivoxStrip();
    doc->callLumivoxThumb();
    EXPECT_EQ(opened, (std::vector<std::string>{kit::GameObj::_logoClick, kit::GameObj::facebookShareURL,
                                                kit::GameObj::facebookURL, kit::GameObj::_gameVideoURL,
                                                kit::GameObj::_gameTrackingStrip, kit::GameObj::_gameTrackingThumb}));

    opened.clear();
    kit::GameObj::useProfile(kit::Profile::Snoopwell);   // holds no app link
    doc->faceBookCall();
    // The opener was not even called, so a missing link is dropped before it reaches the browser.
    EXPECT_TRUE(opened.empty());
    // Takes away the opener that refers to the local list.
    pg::Browser::setOpener({});
}

TEST_F(ScreenProtocolTest, TheSendersReachTheStageTheDocumentJoined) {
    pgtest::Recorder seen;
    const std::vector<std::string> events = {"SHOWTOPBANNER", "HIDEBANNER", "SHOWYOYO", "HIDEYOYO",
                                             "RATEUS",        "SHOWMOREGAMES", "FEEDBACK"};
    // Watching starts before anything is sent, and take() returns the events in the order seen, so
    // the calls below must follow the order of the list.
    for (const auto& e : events) seen.watch(h.stage(), e);
    // These four are static and name no document, yet their events have to arrive at the stage
    // that doc was added to.
    kit::KitDocument::showAdBanner();
    kit::KitDocument::hideAdBanner();
    kit::KitDocument::showYoYo();
    kit::KitDocument::hideYoYo();
    doc->onRateClick();
    doc->onmoreClick();
    doc->onFeedbackClick();
    EXPECT_EQ(seen.take(), events);
}

// The lookup climbs from a clip through its parents: tile sits in the level select, which sits on
// the document. A clip with no document above it gives null.
TEST_F(ScreenProtocolTest, ScreensFindTheirDocumentAndMembersItLacksDoNothing) {
    auto bare = std::make_shared<BareDocument>();
    auto tile = screen("tile");
    auto select = screen("levelSelect");
    bare->customLevelSelect.attach(*bare, select);
    select->addChild(tile);
    ASSERT_EQ(kit::KitDocument::of(*tile), bare.get());
    EXPECT_EQ(kit::KitDocument::of(*screen("loose")), nullptr);

    kit::KitDocument::of(*tile)->levelSelectBtnHandler(1);   // removes the screens, starts nothing
    EXPECT_FALSE(bare->customLevelSelect);
    // This game offers no level win screen, so the call adds no child and only leaves a line in
    // the log.
    bare->doLevelWin(100, 1);
    bare->flushSharedObjectData();   // no store: nothing to write
    EXPECT_EQ(bare->childCount(), 0u);
    bool logged = false;
    for (auto& line : pg::log::recent()) logged = logged || line == "doLevelWin is not offered by this game";
    EXPECT_TRUE(logged);
}

}  // namespace
