// The document and the game clip's flow: loading, title, tutorial, end frames, music, the host's
// signals and the app's background, and the kit wrapper's hooks.
#include <fstream>
#include <sstream>

#include "jiltwing_fixture.hpp"
#include "pg/base/json.hpp"
#include "pg/runtime/app.hpp"
#include "player.hpp"

namespace jwg_test {
namespace {

// Adds shortcuts for reaching an end frame quickly and for reading the two things that these tests
// compare often: the music now playing and the skip flag as it stands on disk.
class Flow : public Jiltwing {
protected:
    // Lists every sound in the manager's in-game list, so comparing it with a single name also
    // proves that the previous screen's music is gone.
    std::vector<std::string> music() {
        std::vector<std::string> names;
        for (const auto& s : kit::SoundManager::callBack().inGameSound()) names.push_back(s->linkName());
        return names;
    }
    // Reads the file itself and bypasses the open store, which may hold a value not yet written.
    // Text that doesn't parse gives an undefined value, the same as no flag at all.
    pg::Value skipOnDisk() {
        std::ifstream in(pg::SaveStore::fileFor("jiltwing"));
        std::stringstream text;
        text << in.rdbuf();
        auto v = pg::tryParseJson(text.str());
        return v ? v->get("skip") : pg::Value();
    }
    // The lambda looks the game up when it is called, not when the player is made. The document
    // must have its game by then, as the pointer is not checked.
    Player player() {
        return Player(h, [this] { return std::static_pointer_cast<pg::Clip>(doc->game()->selfPtr()); });
    }
    // Level n won at once: the other couples stand at full, couple 1 is held to its win.
    void winLevel(int n) {
        startLevel(n);
        girlsNeverLook();
        // Starts at couple 2 because couple 1 is the one won by hand. Frame 203 stands for a full
        // bar here, so only couple 1's hold is left to decide the level.
        for (std::size_t k = 2; k <= game().pair_arr.size(); ++k) bar(int(k))->showFrame(203);
        ASSERT_TRUE(press(boy(1)));
        // Level 1 is held for 200 frames, the other levels for 101. The second after the release
        // brings up the end frame, which callers read at once.
        h.frames(n == 1 ? 200 : 101);
        release(boy(1));
        h.ms(1000);
    }
    // Nothing is pressed, so the level is lost by neglect. The 40 ticks and 28 frames are enough
    // for the end frame to be showing on return.
    void loseLevel(int n) {
        startLevel(n);
        tick(40);
        h.frames(28);
    }
};

TEST_F(Flow, TheDocumentWaitsForTheLoadThenShowsTheTitleOnce) {
    // Frames alone must not start the game. Only the finished load moves the document on from
    // frame 1.
    h.frames(3);
    EXPECT_EQ(doc->frame(), 1);
    EXPECT_FALSE(doc->completeStatus);
    EXPECT_FALSE(doc->game());
    loaded();
    EXPECT_TRUE(doc->completeStatus);
    EXPECT_EQ(doc->frameLabel(), "game");
    ASSERT_TRUE(doc->game());
    EXPECT_EQ(label(), "titleScreen");
    EXPECT_EQ(music(), (std::vector<std::string>{"IntroSound"}));
    auto first = doc->game();
    // A second load signal must keep the same game object, since a new one would throw away the
    // play in progress.
    loaded();
    EXPECT_EQ(doc->game(), first);
}

TEST_F(Flow, EachScreenHasItsMusic) {
    struct Case {
        const char* frame;
        const char* sound;
    };
    // The levels share two tracks, odd ones using Level_1_3 and even ones Level_2_4, and the
    // tutorial keeps the title's music.
    loaded();
    const Case cases[] = {{"tutorial", "IntroSound"}, {"level1", "Level_1_3"}, {"level2", "Level_2_4"},
                          {"level3", "Level_1_3"},    {"level4", "Level_2_4"}, {"levelFail", "Level_Lose"},
                          {"levelWin", "Level_Win"},  {"gameComplete", "Level_Win"}};
    for (const auto& c : cases) {
        game().showFrame(c.frame);
        settle();
        EXPECT_EQ(music(), (std::vector<std::string>{c.sound})) << c.frame;
    }
}

TEST_F(Flow, TheFirstTutorialHasNoSkipAndStartSetsSkipWithoutAWrite) {
    loaded();
    ASSERT_TRUE(tap("play_mc"));
    EXPECT_EQ(take(), (std::vector<std::string>{"JWG - Start Game", "> SHOWTOPBANNER"}));
    EXPECT_TRUE(jiltwing::main::isTutorial);
    EXPECT_FALSE(part<pg::Node>("skip_mc")->visible());

    // Step 1: 50 held frames fill the tutorial boy's bar to the next page.
    ASSERT_TRUE(press("pair_mc.boy_mc"));
    // The bar moves one frame per held frame, so it stands at 49 after 49 frames and the 50th
    // turns the page.
    h.frames(49);
    EXPECT_EQ(part("tutorial_mc")->frame(), 1);
    EXPECT_EQ(part("panel_mc.girl_meter_mc.girl_health_bar")->frame(), 49);
    EXPECT_TRUE(game().girl_flirt);
    EXPECT_EQ(part("fgirl_mc.girl_hand")->frame(), 18);   // the gesture holds while he is held
    h.frames(1);
    EXPECT_EQ(part("tutorial_mc")->frame(), 2);
    EXPECT_EQ(part("pair_mc.girl_mc")->frame(), 2);
    // The flirt ends with the page while the boy is still pressed. The release comes only
    // afterwards.
    EXPECT_FALSE(game().girl_flirt);
    release("pair_mc.boy_mc");

    // Step 2: the principal walks in and, in the tutorial, stands still watching on frame 50.
    ASSERT_TRUE(tap("tutorial_mc.steps_mc.page_mc.text_mc.continue_mc"));
    EXPECT_EQ(part("pair_mc.girl_mc")->frame(), 1);
    // 70 frames are more than the walk needs, so finding him on frame 50 shows that he stopped
    // there and was not just passing.
    h.frames(70);
    EXPECT_EQ(part("princi_mc.principal_mc")->frame(), 50);
    EXPECT_FALSE(part("princi_mc.principal_mc")->playing());
    EXPECT_TRUE(jiltwing::main::watching(*part("princi_mc")));

    // Step 3 and 4: the geek, calmed from 100 in 50 held frames.
    ASSERT_TRUE(tap("tutorial_mc.steps_mc.text_mc.continue_mc"));
    EXPECT_EQ(part("tutorial_mc")->frame(), 3);
    // The geek's bar runs down from 100 and is empty after 50 held frames, an average of 2 a
    // frame.
    EXPECT_EQ(part("enemy1_mc.enemy1_bar")->frame(), 100);
    ASSERT_TRUE(press("enemy1_mc"));
    h.frames(49);
    EXPECT_EQ(part("tutorial_mc")->frame(), 3);
    h.frames(1);
    EXPECT_EQ(part("tutorial_mc")->frame(), 4);
    release("enemy1_mc");

    // Step 5: the pop-up's pages; Start answers the press itself and sets skip, unwritten.
    std::vector<std::string> writes;
    // The hook is global and refers to the local list, so it has to be cleared before the list
    // goes out of scope.
    pg::SaveStore::onWrite = [&](const std::string& name) { writes.push_back(name); };
    Player p = player();
    // Each of the pop-up's buttons is used only once its animation has reached that page's frame:
    // 23, 56 and then 82.
    ASSERT_TRUE(p.waitFor([&] { return part("tutorial_mc.lastpopup_mc")->frame() == 23; }));
    ASSERT_TRUE(tap("tutorial_mc.lastpopup_mc.page1_mc.continue_mc"));
    ASSERT_TRUE(p.waitFor([&] { return part("tutorial_mc.lastpopup_mc")->frame() == 56; }));
    ASSERT_TRUE(tap("tutorial_mc.lastpopup_mc.page2_mc.continue_mc"));
    ASSERT_TRUE(p.waitFor([&] { return part("tutorial_mc.lastpopup_mc")->frame() == 82; }));
    ASSERT_TRUE(press("tutorial_mc.lastpopup_mc.start_mc"));
    pg::SaveStore::onWrite = nullptr;
    EXPECT_EQ(label(), "level1");
    EXPECT_FALSE(jiltwing::main::isTutorial);
    EXPECT_TRUE(writes.empty());
    // The open store already has the flag while the file doesn't, which shows that it was set
    // without a flush.
    EXPECT_EQ(pg::SaveStore::open("jiltwing")->get("skip"), pg::Value(true));
    EXPECT_TRUE(skipOnDisk().isUndefined());
}

TEST_F(Flow, SkipIsOfferedOnceTheStoreSaysSoAndNeverChangesIt) {
    auto store = pg::SaveStore::open("jiltwing");
    store->set("skip", true);
    // Flushed before the write hook is installed, so the test's own write isn't counted against
    // Skip.
    store->flush();
    loaded();
    ASSERT_TRUE(tap("play_mc"));
    EXPECT_TRUE(part<pg::Node>("skip_mc")->visible());
    std::vector<std::string> writes;
    pg::SaveStore::onWrite = [&](const std::string& name) { writes.push_back(name); };
    ASSERT_TRUE(tap("skip_mc"));
    pg::SaveStore::onWrite = nullptr;
    EXPECT_EQ(label(), "level1");
    EXPECT_TRUE(writes.empty());
}

TEST_F(Flow, HoldingTheTutorialBoyHidesSkip) {
    auto store = pg::SaveStore::open("jiltwing");
    // No flush is needed here: the button goes by the open store, not by the file.
    store->set("skip", true);
    loaded();
    ASSERT_TRUE(tap("play_mc"));
    ASSERT_TRUE(part<pg::Node>("skip_mc")->visible());
    ASSERT_TRUE(press("pair_mc.boy_mc"));
    EXPECT_FALSE(part<pg::Node>("skip_mc")->visible());
}

TEST_F(Flow, TheLastPopUpHidesSkipOnItsFrame67) {
    pg::SaveStore::open("jiltwing")->set("skip", true);
    loaded();
    ASSERT_TRUE(tap("play_mc"));
    // Goes straight to the last page and plays the pop-up from its third part, so the test needn't
    // work through the earlier steps.
    part("tutorial_mc")->showFrame(4);
    settle();
    auto popup = part("tutorial_mc.lastpopup_mc");
    popup->playFrom("f3");
    Player p = player();
    // Stops one frame short of the change, so the next single frame pins it to 67.
    ASSERT_TRUE(p.waitFor([&] { return popup->frame() == 66; }));
    EXPECT_TRUE(part<pg::Node>("skip_mc")->visible());
    h.frames(1);
    EXPECT_FALSE(part<pg::Node>("skip_mc")->visible());
}

TEST_F(Flow, TheLostFrameLogsThenAsksTheHostAndTryAgainReplays) {
    loseLevel(3);
    ASSERT_EQ(label(), "levelFail");
    EXPECT_EQ(part("bg_mc")->frame(), 3);
    auto log = take();
    // Only the last six entries belong to the end frame. Those before them come from starting and
    // playing the level. Entries with "> " are requests to the host, and the log lines must come
    // before them.
    std::vector<std::string> end(log.end() - 6, log.end());
    EXPECT_EQ(end, (std::vector<std::string>{"JWG - End Screen", "End Screen",
                                             "JWG - Lose Level 3 |Properties=Geek Checked Out", "> CHECKINTERSTITIAL",
                                             "> RATEAPP", "> SHOWYOYO"}));
    // These three buttons only send a request. The lost frame stays up, so Try Again can still be
    // tapped after them.
    for (const char* b : {"MoreGamesBtn", "rateUsBtn", "feedback_btn"}) ASSERT_TRUE(tap(b));
    EXPECT_EQ(take(), (std::vector<std::string>{"> SHOWMOREGAMES", "> RATEUS", "> FEEDBACK"}));
    ASSERT_TRUE(tap("playAgain_mc"));
    EXPECT_EQ(label(), "level3");
    EXPECT_EQ(take(), (std::vector<std::string>{"> HIDEYOYO", "JWG - Try Again |Properties=level 3",
                                                "JWG - Start Screen", "Start Screen", "JWG - Start Level 3"}));
}

TEST_F(Flow, TheWonFrameShowsTheLevelAndNextGoesOn) {
    winLevel(2);
    ASSERT_EQ(label(), "levelWin");
    EXPECT_EQ(part("msg_mc")->frame(), 2);
    EXPECT_EQ(part("bg_mc")->frame(), 2);
    auto log = take();
    std::vector<std::string> end(log.end() - 6, log.end());
    EXPECT_EQ(end, (std::vector<std::string>{"JWG - End Screen", "End Screen", "JWG - Win Level 2", "> CHECKINTERSTITIAL",
                                             "> RATEAPP", "> SHOWYOYO"}));
    ASSERT_TRUE(tap("next_mc"));
    EXPECT_EQ(label(), "level3");
    EXPECT_EQ(game().level, 3);
    // The request to hide comes before anything the next level logs.
    EXPECT_EQ(take().front(), "> HIDEYOYO");
}

TEST_F(Flow, TheCompleteFrameRestartsAtLevel1OrReplaysLevel4) {
    winLevel(4);
    ASSERT_EQ(label(), "gameComplete");
    auto log = take();
    // The win line is fourth from the end because the three host requests follow it.
    EXPECT_EQ(log[log.size() - 4], "JWG - Win Level 4");
    ASSERT_TRUE(tap("next_mc"));
    EXPECT_EQ(label(), "level1");
    EXPECT_EQ(game().level, 1);
    // The level is won a second time because Next has already left the first complete frame, and
    // Play Again needs one too.
    winLevel(4);
    ASSERT_TRUE(tap("playAgain_mc"));
    EXPECT_EQ(label(), "level4");
}

// Before a level starts there is no timer, so each handler has to work without one and change just
// the frame rate: 0 when paused, 24 when resumed or closed.
TEST_F(Flow, HostSignalsBeforeAnyLevelOnlySetTheFrameRate) {
    loaded();
    for (const char* signal : {"gamePaused", "gameResumed", "gameClosed"}) {
        h.stage().emit(signal);
        EXPECT_EQ(h.stage().frameRate(), std::string(signal) == "gamePaused" ? 0 : 24) << signal;
    }
    pg::App::get().deactivate();
    EXPECT_EQ(h.stage().frameRate(), 0);
    pg::App::get().activate();
    EXPECT_EQ(h.stage().frameRate(), 24);
    EXPECT_FALSE(game().myTimer);
}

TEST_F(Flow, PauseAndBackgroundStopTheClockButNotWhileTheHostsDialogIsUp) {
    startLevel(1);
    auto& timer = *game().myTimer;
    h.stage().emit("gamePaused");
    EXPECT_EQ(h.stage().frameRate(), 0);
    EXPECT_FALSE(timer.running());
    *dialogUp = true;
    // Coming back from the background restores the frame rate even with the dialog up, but the
    // level clock must stay stopped. Otherwise time would run out behind the dialog.
    pg::App::get().deactivate();
    pg::App::get().activate();
    EXPECT_EQ(h.stage().frameRate(), 24);
    EXPECT_FALSE(timer.running());   // until the player answers the dialog
    *dialogUp = false;
    h.stage().emit("gameResumed");
    EXPECT_TRUE(timer.running());
    pg::App::get().deactivate();
    EXPECT_FALSE(timer.running());
    // Five seconds in the background cost nothing: the clock still shows the full 90.
    h.ms(5000);
    EXPECT_EQ(game().main_timer, 90);
    pg::App::get().activate();
    EXPECT_TRUE(timer.running());
    h.stage().emit("gameClosed");
    EXPECT_EQ(h.stage().frameRate(), 24);
}

TEST_F(Flow, TheKitHooksReplaySkipAndRestart) {
    loaded();
    // The level is set by hand because the hooks go by this number. lvxGameOver(false) replays it,
    // lvxSkipLevel moves to the next, and lvxGameOver(true) returns to the title.
    game().level = 3;
    doc->lvxGameOver(false);
    EXPECT_EQ(label(), "level3");
    EXPECT_EQ(h.stage().scaleMode(), pg::ScaleMode::Letterbox);
    doc->lvxSkipLevel();
    EXPECT_EQ(label(), "level4");
    // false_alarm is false while a level is being played and true once it has ended.
    EXPECT_FALSE(game().false_alarm);
    doc->lvxSkipLevel();   // there is no level 5: level 4 goes on
    EXPECT_EQ(label(), "level4");
    EXPECT_EQ(game().level, 4);
    doc->lvxGameOver(true);
    EXPECT_EQ(label(), "titleScreen");
    EXPECT_TRUE(game().false_alarm);   // the level left for the title has ended
}

TEST_F(Flow, TheGameOverEntryShowsTheKitScreenAfterItsDelay) {
    loaded();
    // The delay is in seconds: 2 at 24 frames a second is 48 frames, so nothing shows after 47 and
    // the screen is there one frame later.
    doc->doGameOver("gameOver", true, 2);
    h.frames(47);
    EXPECT_FALSE(doc->customGameOver);
    h.frames(1);
    ASSERT_TRUE(doc->customGameOver);
    EXPECT_EQ(doc->customGameOver.get()->parent(), doc.get());
    // The kit's screen is shown unscaled and without music. Answering it through lvxGameOver takes
    // it away again.
    EXPECT_EQ(h.stage().scaleMode(), pg::ScaleMode::Actual);
    EXPECT_TRUE(music().empty());
    doc->lvxGameOver(false);
    EXPECT_FALSE(doc->customGameOver);
}

TEST_F(Flow, TheKitClipsAreMadeOnceAndPutBackWhenGone) {
    loaded();
    doc->createLogo();
    doc->createVolumeControl();
    doc->createFBShare();
    // This copy of the pointer allows the check that the same clip is put back after its removal,
    // not a new one made in its place.
    const auto logo = doc->logo;
    const std::size_t children = doc->childCount();
    doc->createLogo();
    // An unchanged child count shows that a repeated call adds no second logo.
    EXPECT_EQ(doc->childCount(), children);
    doc->removeChild(logo.get());
    doc->createLogo();
    EXPECT_EQ(doc->logo, logo);
    EXPECT_EQ(logo->parent(), doc.get());
    EXPECT_EQ(doc->vc->parent(), doc.get());
    EXPECT_EQ(doc->fbShare->parent(), doc.get());
}

}  // namespace
}  // namespace jwg_test
