/*
 * Takes the game from its loading bar through the intro and the phone messages to the win and lose
 * screens, checking at each stop the frame shown, the messages logged, the music and the buttons.
 * Loading and end screens are tested in process, where a test can emit progress events or set the
 * score and jump to a frame; the phone message is reached through the root's level handler.
 * Reading the log with take empties it, so each comparison covers what happened since the last
 * take. The tables run one case per row, each from a fresh start.
 */
#include "pg/display/text_box.hpp"
#include "snoopwell_fixture.hpp"

using sw_test::Lines;

namespace {

struct Flow : sw_test::Fixture {
    // A node that does not exist counts as hidden, so a false result does not prove that the node
    // is there.
    bool shown(const std::string& path) {
        auto n = find("game_mc." + path);
        return n && n->visible();
    }
    double xOf(const std::string& path) { return find("game_mc." + path)->x(); }
    // The end screen of a level, as the scene's end leads there, with the level's music on.
    void endScreen(const std::string& label, int level, double points) {
        rememberTutorial();
        startGame();
        startScene(level);
        // Drops what starting the scene logged, so the next take holds the end screen's own
        // messages.
        take();
        // The score has to be set before the frame is shown, as the screen writes it into its text
        // on opening.
        game().score = points;
        game().showFrame(label);
        ASSERT_EQ(screen(), label);
    }
    // Hands the root a made-up progress event, so byte counts a real load would hardly give can be
    // tried.
    void progress(double loaded, double total) {
        pg::Event e(pg::events::progress);
        e.bytesLoaded = loaded;
        e.bytesTotal = total;
        root().emit(e);
    }
};

const Lines kEndOpens = {"> SHOWTOPBANNER", "> SHOWYOYO", "End Screen", "> RATEAPP"};
// A lost level logs the same as a won one plus an interstitial check and its own lose line, both
// before "End Screen".
Lines loseOpens(const char* text) {
    return {"> SHOWTOPBANNER", "> SHOWYOYO", "> CHECKINTERSTITIAL", text, "End Screen", "> RATEAPP"};
}

TEST_F(Flow, TheModuleLoadsBehindItsBarAndOpensOnTheIntro) {
    loadModule();
    EXPECT_EQ(rootClip()->label(), "gameStart");
    EXPECT_EQ(clip("game_mc")->frame(), 1);
    EXPECT_EQ(soundsStarted(), std::vector<std::string>{"IntroSound"});
    EXPECT_FALSE(find("game_mc.click_mc")->visible());
    ASSERT_TRUE(tap("game_mc.intro_mc.play_btn"));
    EXPECT_EQ(screen(), "instruction");
    EXPECT_EQ(take(), (Lines{"SW - Start game", "> SHOWTOPBANNER"}));
    EXPECT_EQ(pg::Mixer::instance().history().back().what, "stop") << "the instructions are silent";
}

TEST_F(Flow, LoadProgressShowsTheWholePercentAndNeverDividesByNothing) {
    startInProcess();
    struct Case {
        double loaded, total;
        std::string shown;
        double bar;
    };
    // The percent is cut, not rounded, and the bar follows the cut value: 579 of 1000 shows 57 and
    // scales to 0.57, not 0.579. A total of 0 gives 0 whatever was loaded, and 1500 of 1000 stops
    // at 100.
    const Case cases[] = {{0, 0, "0", 0}, {500, 0, "0", 0}, {579, 1000, "57", 0.57}, {1000, 1000, "100", 1},
                          {1500, 1000, "100", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loaded) + " of " + std::to_string(c.total));
        progress(c.loaded, c.total);
        EXPECT_EQ(std::dynamic_pointer_cast<pg::TextBox>(find("loadingProgress.percentDisplay"))->text(), c.shown);
        EXPECT_DOUBLE_EQ(find("loadingProgress.bar")->scaleX(), c.bar);
    }
    EXPECT_EQ(rootClip()->frame(), 1) << "progress alone does not leave the loading frame";
}

TEST_F(Flow, TheLoadingAnimationMovesOnByItselfAtItsFrame130) {
    startInProcess();
    // Starting on frame 1, 128 steps reach frame 129 of the animation, so the single step after
    // the check is the one that arrives at 130. The root clip itself stays on its frame 1 until
    // then.
    h.frames(128);
    EXPECT_EQ(rootClip()->frame(), 1);
    h.frames(1);
    EXPECT_EQ(rootClip()->label(), "gameStart");
    EXPECT_FALSE(find("loder_3"));
}

TEST_F(Flow, ThePhoneMessageRemembersTheTutorialAndHidesTheTapHintForLevelTwo) {
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        // Each level starts from empty stores, or the tutorial flag set by the level before would
        // already be there.
        freshStores();
        startGame();
        root().levelSelectBtnHandler(level);
        EXPECT_EQ(clip("game_mc.mobile_mc")->frameLabel(), "mobile" + std::to_string(level));
        EXPECT_EQ(shown("fbTap"), level != 2);
        EXPECT_EQ(pg::SaveStore::open("snoopwell")->get("skip"), pg::Value(true));
        // The value can be read from the open store while nothing has reached the disk yet.
        EXPECT_TRUE(onDisk("snoopwell").is_null()) << "written with the store, not flushed";
        ASSERT_TRUE(tap("game_mc.mobile_mc.ok_mc"));
        EXPECT_EQ(clip("game_mc.fb_status")->frameLabel(), "post" + std::to_string(level));
        take();
        ASSERT_TRUE(tap("game_mc.fb_status.fb_btn"));
        // The empty first entry lets the level number serve as the index.
        const char* names[] = {"", "SW - Start Case 1 Football", "SW - Start Case 1 Walk", "SW - Start Case 2 Club",
                               "SW - Start Case 2 Classroom"};
        EXPECT_EQ(take(), (Lines{names[level], "Start Screen", "> HIDEBANNER"}));
        EXPECT_EQ(playing(), std::vector<std::string>{"Level_" + std::to_string(level)});
        EXPECT_TRUE(shown("click_mc"));
    }
}

TEST_F(Flow, EndScreensShowTheirArtButtonsAndMusic) {
    struct Case {
        std::string label;
        int level;
        bool next;                 // Next offered
        double selectX, againX;    // the level-select and play-again buttons
        std::string art;           // win_mc or fail_mc, with its frame
        int frame;
        Lines opens;
        std::string music;         // playing on the screen, "" for silence
    };
    // Levels 2 and 4 close their case, so Next is hidden there and the two remaining buttons move
    // 150 to the right, from 220 and 520 to 370 and 670. The win art's frame equals the level,
    // while the fail art has an order of its own. Won levels keep their music, the last win goes
    // back to the intro's, and losing is silent.
    const Case cases[] = {
        {"levelWin", 1, true, 220, 520, "win_mc", 1, kEndOpens, "Level_1"},
        {"levelWin", 2, false, 370, 670, "win_mc", 2, kEndOpens, "Level_2"},
        {"levelWin", 3, true, 220, 520, "win_mc", 3, kEndOpens, "Level_3"},
        {"gameWin", 4, false, 370, 670, "win_mc", 4, kEndOpens, "IntroSound"},
        {"levelloose", 1, true, 220, 520, "fail_mc", 2, loseOpens("SW - Lose Case 1 Football"), ""},
        {"levelloose", 2, false, 370, 670, "fail_mc", 5, loseOpens("SW - Lose Case 1 Walk"), ""},
        {"levelloose", 3, true, 220, 520, "fail_mc", 1, loseOpens("SW - Lose Case 2 Club"), ""},
        {"levelloose", 4, false, 370, 670, "fail_mc", 6, loseOpens("SW - Lose Case 2 Classroom"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label + " " + std::to_string(c.level));
        endScreen(c.label, c.level, 150);
        EXPECT_EQ(take(), c.opens);
        EXPECT_EQ(shown("next_btn"), c.next);
        // This second Next node is checked on the lose screen alone, where it has to follow the
        // first.
        if (c.label == "levelloose") {
            EXPECT_EQ(shown("next_new"), c.next);
        }
        EXPECT_EQ(xOf("btn_levelSelect"), c.selectX);
        EXPECT_EQ(xOf("playagain_btn"), c.againX);
        EXPECT_EQ(clip("game_mc." + c.art)->frame(), c.frame);
        EXPECT_EQ(playing(), c.music.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.music});
        EXPECT_FALSE(shown("click_mc"));
        // The score text is not looked up on the final win screen.
        if (c.label != "gameWin") {
            auto points = std::dynamic_pointer_cast<pg::TextBox>(find("game_mc.score_txt"))->text();
            EXPECT_EQ(points, "150 Points");
        }
    }
}

TEST_F(Flow, EndScreenButtonsLeadOnAndReplayTheRightLevel) {
    struct Case {
        std::string label;
        int level;
        std::string button;
        Lines said;
        int phoneOf;   // the level whose phone message follows; 0: the case select opens
    };
    // Showing an end screen already moves the level on by one. Next therefore uses the level as it
    // stands, 2 after level 1, while replay has to step back: after level 3 the game holds 4 and
    // must return to 3. Replaying level 1 or 3, the first of a case, also logs that the case
    // starts. A phoneOf of -1 means that the button only sends its message and the screen stays.
    const Case cases[] = {
        {"levelWin", 1, "next_btn", {"> HIDEYOYO"}, 2},
        {"levelloose", 1, "next_btn", {"> HIDEYOYO"}, 2},
        {"levelloose", 3, "next_btn", {"> HIDEYOYO"}, 4},
        {"levelWin", 1, "playagain_btn", {"SW Start Case 1", "> HIDEYOYO"}, 1},
        {"levelWin", 2, "playagain_btn", {"> HIDEYOYO"}, 2},
        {"levelWin", 3, "playagain_btn", {"SW Start Case 2", "> HIDEYOYO"}, 3},
        {"levelloose", 4, "playagain_btn", {"> HIDEYOYO"}, 4},
        {"gameWin", 4, "playagain_btn", {"> HIDEYOYO"}, 4},
        {"levelWin", 2, "btn_levelSelect", {"> HIDEYOYO", "> SHOWTOPBANNER"}, 0},
        {"gameWin", 4, "btn_levelSelect", {"> HIDEYOYO", "> SHOWTOPBANNER"}, 0},
        {"levelloose", 2, "btn_levelSelect", {"> HIDEYOYO", "> SHOWTOPBANNER"}, 0},
        {"levelWin", 1, "feedback_btn", {"> FEEDBACK"}, -1},
        {"gameWin", 4, "more_games_btn", {"> SHOWMOREGAMES"}, -1},
        {"levelloose", 3, "rate_us_btn", {"> RATEUS"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label + " " + std::to_string(c.level) + " " + c.button);
        endScreen(c.label, c.level, 0);
        // Removes the opening messages, which another test checks, so that what is left belongs to
        // the button.
        take();
        ASSERT_TRUE(tap("game_mc." + c.button));
        EXPECT_EQ(take(), c.said);
        if (c.phoneOf > 0) {
            EXPECT_EQ(screen(), "mobile");
            // Catches a replay that forgets to undo the step made by the end screen, which would
            // give the following level.
            EXPECT_EQ(game().level, c.phoneOf);
            EXPECT_EQ(clip("game_mc.mobile_mc")->frameLabel(), "mobile" + std::to_string(c.phoneOf));
        } else if (c.phoneOf == 0) {
            EXPECT_TRUE(find("LVXLevelSelect"));
            EXPECT_EQ(screen(), c.label) << "the end screen waits under the case select";
            // The case select silences whatever the end screen was playing, such as Level_2 after
            // a win.
            EXPECT_EQ(playing(), std::vector<std::string>{});
        } else {
            EXPECT_EQ(screen(), c.label);
        }
    }
}

TEST_F(Flow, TheLastLevelsLoseScreenOffersNoWayToALevelFive) {
    // Level 4 is the last, so the count goes to 5, a level with no phone message to show.
    endScreen("levelloose", 4, 0);
    EXPECT_EQ(game().level, 5) << "the screen counts on, as on every end screen";
    auto next = find("game_mc.next_btn");
    EXPECT_FALSE(h.tap(*next)) << "a hidden Next takes no tap";
    take();
    pg::Event click(pg::events::tap);
    // Sending the event straight to the button gets round the visibility check that stopped the
    // tap, so the handler itself has to turn level 5 down.
    next->emit(click);   // the handler it is wired to
    EXPECT_EQ(screen(), "levelloose");
    EXPECT_EQ(take(), Lines{});
    // The root's handler is asked directly as well, since it is the way to the phone message that
    // does not need the button.
    root().levelSelectBtnHandler(5);
    EXPECT_EQ(screen(), "levelloose");
}

}  // namespace
