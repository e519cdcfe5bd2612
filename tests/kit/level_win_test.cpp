/*
 * Checks what the win screen does with a score. One call to init rates the score and the old high
 * score against the level's target, keeps the higher of the two, opens the next level, flushes the
 * store and sets the texts and buttons. The arrays in GameObj are shared with the store, so
 * results are read from memory and from disk. A profile must be in place before show(), and init
 * may be called again on the same screen.
 */
#include "kit/level_win.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "kit/level_select.hpp"
#include "pg/display/text_box.hpp"
#include "screen_fixture.hpp"

namespace {

using kit::GameObj;
using kit::Profile;

class LevelWinTest : public kittest::ScreenFixture {
protected:
    template <class Screen>
    std::shared_ptr<Screen> show() {
        auto screen = std::make_shared<Screen>();
        doc->customLevelWin.attach(*doc, screen);
        return screen;
    }
    std::string text(const kit::LevelWin& s, const char* part) { return s.get<pg::TextBox>(part)->text(); }
    int frameOf(const kit::LevelWin& s, const char* part) { return s.get<pg::Clip>(part)->frame(); }
    bool shown(const kit::LevelWin& s, const char* part) { return s.get<pg::Node>(part)->visible(); }
};

TEST_F(LevelWinTest, InitRecordsRatesAndShowsTheFaceForTheOldHighScore) {
    struct Case {
        const char* name;
        double oldHigh, score;
        // "high" appears whenever the score is not below the old high score, so 1500 against 1500
        // and 0 against 0 both count. Below it, each copy has its own label: "custom" here,
        // "normal" for Cupidcam.
        const char* label;
        // Counted in half-stars. bestStars rates the old high score even when it has just been
        // beaten: with 4000 held and 4920 scored, the clips show 4 and 6.
        int stars, bestStars;
        const char* recorded;
    };
    // Meetmuse level 2: target 4920.
    const Case cases[] = {
        {"first win", 0, 1500, "high", 1, 0, "1500"},
        {"equal to the old high score", 1500, 1500, "high", 1, 1, "1500"},
        {"below it", 4000, 1500, "custom", 1, 4, "4000"},
        {"a new high score", 4000, 4920, "high", 6, 4, "4920"},
        {"nothing scored, nothing held", 0, 0, "high", 0, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useGame(Profile::Meetmuse);
        GameObj::_levelScore.setAt(1, c.oldHigh);
        auto screen = show<kit::LVXLevelWin_MT8>();
        // Taken after the screen is attached, so the check below counts only the flush made by
        // init.
        int flushes = doc->flushes;
        screen->init(c.score, 2);
        EXPECT_EQ(screen->label(), c.label);
        EXPECT_EQ(frameOf(*screen, "starClip"), c.stars + 1);
        EXPECT_EQ(frameOf(*screen, "bestStarClip"), c.bestStars + 1);
        EXPECT_EQ(text(*screen, "scoreText"), pg::formatNumber(c.score) + " points");
        // Shows the high score held before this win, so a new record of 4920 still displays 4000.
        EXPECT_EQ(text(*screen, "highScoreText"), pg::formatNumber(c.oldHigh));
        EXPECT_EQ(doc->flushes, flushes + 1);
        // Level 2 is entry 1 and keeps the larger number. Reading the file proves that it was
        // recorded before the flush.
        EXPECT_EQ(onDisk("levelScore"), std::string("0,") + c.recorded + ",0,0,0,0");
        // Winning level 2 sets entry 2, which opens level 3. Its own entry 1 is left as it was.
        EXPECT_EQ(onDisk("levelCompleted"), "true,false,true,false,false,false");
        EXPECT_EQ(screen->currentLevelPlayed(), 2);
    }
}

TEST_F(LevelWinTest, CupidcamsCopyRatesByItsOwnTableAndShowsNormalBelowTheHighScore) {
    useGame(Profile::Cupidcam);
    GameObj::_levelScore.setAt(0, 3500);
    auto screen = show<kit::LVXLevelWin_CC7>();
    screen->init(3000, 1);   // 75 % of 4000
    EXPECT_EQ(screen->label(), "normal");
    // Frame 7 is six half-stars, the full rating, reached by this copy at 75 %.
    EXPECT_EQ(frameOf(*screen, "starClip"), 7);
    EXPECT_EQ(screen->get<pg::Node>("bestStarClip"), nullptr);
    EXPECT_EQ(text(*screen, "highScoreText"), "3500");
}

TEST_F(LevelWinTest, TheLastLevelOffersContinueAndOpensNothing) {
    useGame(Profile::Meetmuse);
    auto screen = show<kit::LVXLevelWin_MT8>();
    screen->init(500, 5);
    EXPECT_TRUE(shown(*screen, "btn_nextLevel"));
    EXPECT_FALSE(shown(*screen, "btn_continue"));
    screen->init(500, 5);   // won again: the next level stays open
    EXPECT_EQ(GameObj::_levelCompleted.toText(), "true,false,false,false,false,true");

    // Level 6 has no flag after it, so the flags stay unchanged and btn_continue takes the place
    // of btn_nextLevel. The score is still recorded.
    screen->init(7000, 6);
    EXPECT_FALSE(shown(*screen, "btn_nextLevel"));
    EXPECT_TRUE(shown(*screen, "btn_continue"));
    EXPECT_EQ(GameObj::_levelCompleted.toText(), "true,false,false,false,false,true");
    EXPECT_EQ(GameObj::_levelScore.toText(), "0,0,0,0,500,7000");
}

TEST_F(LevelWinTest, EachButtonCallsItsDocumentMemberOnceAfterRepeatedInits) {
    struct Case {
        int level;
        const char* button;
        std::vector<std::string> calls;
    };
    // btn_continue is hidden after an earlier level, so its row plays level 6.
    const Case cases[] = {
        {1, "btn_playAgain", {"playAgainLose"}},
        {1, "btn_nextLevel", {"skipLevel"}},
        {6, "btn_continue", {"completion"}},
        {1, "btn_levelSelect", {"levelSelect"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        useGame(Profile::Meetmuse);
        doc->calls.clear();
        auto screen = show<kit::LVXLevelWin_MT8>();
        screen->setPosition(325, 250);
        screen->init(100, c.level);
        // If each init connected the buttons again, one tap would record its call twice.
        screen->init(100, c.level);
        ASSERT_TRUE(h.tap(*screen->get<pg::Node>(c.button)));
        EXPECT_EQ(doc->calls, c.calls);
        EXPECT_FALSE(doc->customLevelWin);
        EXPECT_EQ(screen->parent(), nullptr);
    }
}

TEST_F(LevelWinTest, LevelsOutsideTheArraysAndDamagedStoresRecordNothingAndNeverCrash) {
    useGame(Profile::Meetmuse);
    auto screen = show<kit::LVXLevelWin_MT8>();
    // Scores sit at level less one, so 0 and -1 would fall before the array, and 7 is the first
    // level past its end. For all four the rating stays empty and btn_nextLevel is offered.
    for (int level : {0, -1, 7, 1000}) {
        SCOPED_TRACE(level);
        screen->init(900, level);
        EXPECT_EQ(GameObj::_levelScore.toText(), "0,0,0,0,0,0");
        EXPECT_EQ(GameObj::_levelCompleted.toText(), "true,false,false,false,false,false");
        EXPECT_EQ(frameOf(*screen, "starClip"), 1);
        EXPECT_EQ(text(*screen, "highScoreText"), "0");
        EXPECT_TRUE(shown(*screen, "btn_nextLevel"));
    }

    // Stored arrays of the wrong type or length read as the first-run values.
    doc->store->set("levelScore", "damaged");
    doc->store->set("bestScore", pg::Value::array({1, 2}));
    // The damage came after the screen was attached, so init itself has to repair the arrays
    // before rating. 1500 against the target of 1000 stops at six half-stars.
    screen->init(1500, 1);
    EXPECT_EQ(frameOf(*screen, "starClip"), 7);   // against the profile's target 1000
    EXPECT_EQ(text(*screen, "highScoreText"), "0");
    EXPECT_EQ(GameObj::_levelScore.toText(), "1500,0,0,0,0,0");
}

TEST_F(LevelWinTest, OnlyFiniteScoresAreShownAndKept) {
    useGame(Profile::Meetmuse);
    // A single entry of the wrong kind in an array of the right length. It reads as 0, and the
    // 1500 scored next replaces it.
    GameObj::_levelScore.setAt(0, "high");
    auto screen = show<kit::LVXLevelWin_MT8>();
    screen->init(1500, 1);
    EXPECT_EQ(text(*screen, "highScoreText"), "0");   // an entry that is no number
    // Positive infinity would beat any stored score if it were compared as it stands. Each of the
    // three is shown as 0 and leaves level 2 at 0 on disk.
    for (double score : {INFINITY, -INFINITY, NAN}) {
        SCOPED_TRACE(score);
        screen->init(score, 2);
        EXPECT_EQ(text(*screen, "scoreText"), "0 points");
        EXPECT_EQ(onDisk("levelScore"), "1500,0,0,0,0,0");
    }
}

}  // namespace
