/*
 * Builds level select screens from the arrays in GameObj and reads back what the tiles show.
 * Scores measured against targets become half-stars and add up to the two totals, while the
 * completion flags alone decide which tiles are open. Each test changes the arrays first and then
 * calls show(), building a new screen to see a later change.
 */
#include "kit/level_select.hpp"

#include <gtest/gtest.h>

#include "kit/level_tile.hpp"
#include "kit/level_win.hpp"
#include "pg/display/text_box.hpp"
#include "screen_fixture.hpp"

namespace {

using kit::GameObj;
using kit::Profile;

class LevelSelectTest : public kittest::ScreenFixture {
protected:
    template <class Select = kit::LVXLevelSelect_MT8>
    std::shared_ptr<kit::LevelSelect> show() {
        auto select = std::make_shared<Select>();
        select->setPosition(325, 250);
        doc->customLevelSelect.attach(*doc, select);
        return select;
    }
    std::string text(const kit::LevelSelect& s, const char* part) { return s.get<pg::TextBox>(part)->text(); }
    std::shared_ptr<kit::LevelData> tile(const kit::LevelSelect& s, int level) {
        return s.get<kit::LevelData>("level_" + std::to_string(level));
    }
    // Frame, alpha, number and half-stars of a tile, e.g. "2 0.6 #3 *4".
    std::string tileState(const kit::LevelSelect& s, int level) {
        // Frame 1 of starClip is the empty state, so the frame less one is the number of
        // half-stars: frame 7 means six, or three full stars.
        auto t = tile(s, level);
        return std::to_string(t->frame()) + " " + pg::formatNumber(t->alpha()) + " #" +
               t->get<pg::TextBox>("id_txt")->text() + " *" + std::to_string(t->get<pg::Clip>("starClip")->frame() - 1);
    }
};

TEST_F(LevelSelectTest, BeforeAnyPlayOnlyTheFirstTileIsOpen) {
    useGame(Profile::Meetmuse);
    auto mt8 = show();
    // The maximum is three stars for each level: 18 for Meetmuse's six levels, and 12 for
    // Cupidcam's four further down.
    EXPECT_EQ(text(*mt8, "star_txt"), "0/18");
    EXPECT_EQ(text(*mt8, "totalScore_txt"), "0");
    EXPECT_EQ(tileState(*mt8, 1), "1 1 #1 *0");
    for (int level = 2; level <= 6; ++level) EXPECT_EQ(tileState(*mt8, level), "2 0.6 #" + std::to_string(level) + " *0");
    EXPECT_TRUE(tile(*mt8, 1)->get<pg::Node>("btn")->handCursor());
    EXPECT_FALSE(tile(*mt8, 2)->get<pg::Node>("btn")->handCursor());

    useGame(Profile::Cupidcam);
    auto cc7 = show<kit::LVXLevelSelect_CC7>();
    EXPECT_EQ(text(*cc7, "star_txt"), "0/12");
    EXPECT_EQ(tileState(*cc7, 4), "2 0.6 #4 *0");
}

TEST_F(LevelSelectTest, HalfStarsAddUpAndLockedLevelsCountWithTheirStars) {
    struct Case {
        const char* name;
        std::vector<double> scores;   // levels 1, 2, 3 of Meetmuse (targets 1000, 4920, 4870)
        const char* stars;
        const char* total;
    };
    // The first row earns six half-stars over two levels, hence 3. 660 of 1000 gives three
    // half-stars, hence 1.5. In the last row levels 1 and 3 both reach their targets, so twelve
    // half-stars make 6, and 1000 + 4870 = 5870.
    const Case cases[] = {
        {"80 % and 33 %", {800, 1624, 0}, "3/18", "2424"},
        {"66 % alone", {660, 0, 0}, "1.5/18", "660"},
        {"a little earns half a star", {1, 0, 0}, "0.5/18", "1"},
        {"a locked level counts", {1000, 0, 4870}, "6/18", "5870"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useGame(Profile::Meetmuse);
        // Only scores are written and the flags stay as at first run, so levels 2 and 3 are locked
        // in every case.
        for (std::size_t i = 0; i < c.scores.size(); ++i) GameObj::_levelScore.setAt(i, c.scores[i]);
        auto select = show();
        EXPECT_EQ(text(*select, "star_txt"), c.stars);
        EXPECT_EQ(text(*select, "totalScore_txt"), c.total);
        EXPECT_EQ(select->totalScore(), std::stod(c.total));
    }
    // The last case is still in force: level 3 has the look of a locked tile and its six
    // half-stars at once.
    EXPECT_EQ(tileState(*show(), 3), "2 0.6 #3 *6");
}

TEST_F(LevelSelectTest, AnOpenTileStartsItsLevelAndALockedOneDoesNothing) {
    useGame(Profile::Meetmuse);
    GameObj::_levelCompleted.setAt(1, true);
    auto select = show();
    // The locked tile is tapped first, because a tap on an open one takes the screen down. The tap
    // itself succeeds on a locked tile; it just starts nothing.
    ASSERT_TRUE(h.tap(*tile(*select, 3)->get<pg::Node>("btn")));
    EXPECT_TRUE(doc->calls.empty());
    ASSERT_TRUE(h.tap(*tile(*select, 2)->get<pg::Node>("btn")));
    EXPECT_EQ(doc->calls, std::vector<std::string>{"startLevel 2"});
    EXPECT_EQ(select->parent(), nullptr);
    EXPECT_FALSE(doc->customLevelSelect);
}

TEST_F(LevelSelectTest, CupidcamsTilesUseTheKitRuleNotItsLevelWinTable) {
    useGame(Profile::Cupidcam);
    GameObj::_levelScore.setAt(0, 3000);   // 75 % of 4000
    auto select = show<kit::LVXLevelSelect_CC7>();
    // 3000 of 4000 gives three half-stars here, while Cupidcam's win screen rates the same score
    // with six.
    EXPECT_EQ(tileState(*select, 1), "1 1 #1 *3");
    EXPECT_EQ(text(*select, "star_txt"), "1.5/12");
}

TEST_F(LevelSelectTest, MoreOpenFlagsThanTilesAndDamagedStoresAreHandled) {
    // A game with five levels shown on the four-tile select: the fifth flag has no tile.
    kit::GameObj::useProfile(Profile::Cupidcam);
    // The three arrays are replaced before setUpStore, so the store takes over five entries.
    // useGame is not used here, as it would bring back the profile's own four.
    GameObj::_levelScore = pg::Value::array({0, 0, 0, 0, 2000});
    GameObj::_bestScore = pg::Value::array({4000, 4000, 4000, 4000, 4000});
    GameObj::_levelCompleted = pg::Value::array({true, true, true, true, true});
    doc->store = pg::SaveStore::open(GameObj::_lvxGameId);
    // Anything still stored under this id would otherwise take the place of the arrays just set.
    doc->store->clear();
    GameObj::setUpStore(*doc->store);
    auto select = show<kit::LVXLevelSelect_CC7>();
    // The fifth level counts although it has no tile: 2000 of 4000 gives one star, and the maximum
    // is 5 x 3 = 15.
    EXPECT_EQ(text(*select, "star_txt"), "1/15");
    EXPECT_EQ(tileState(*select, 4), "1 1 #4 *0");

    // Stored arrays of the wrong type or length read as the first-run values.
    useGame(Profile::Meetmuse);
    // Written into the store after set-up, so the store and GameObj no longer share these arrays
    // until the next screen repairs and joins them again.
    doc->store->set("levelScore", pg::Value::array({5000, 5000}));
    doc->store->set("levelCompleted", "all");
    doc->store->set("bestScore", pg::Value::array({1, 1, 1, 1, 1, 1}));   // valid: stored targets win
    auto damaged = show();
    EXPECT_EQ(text(*damaged, "star_txt"), "0/18");
    EXPECT_EQ(tileState(*damaged, 2), "2 0.6 #2 *0");

    // Shows that the stored target of 1 is in use: a score of 1 fills all six half-stars, where
    // the profile's 4920 would give only one.
    GameObj::_levelScore.setAt(1, 1);
    EXPECT_EQ(tileState(*show(), 2), "2 0.6 #2 *6");
}

}  // namespace
