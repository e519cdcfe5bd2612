/*
 * Opens the case select over the game and checks how its tiles look, what a tap on them starts and
 * what is saved about the stamp of a solved case. Tests reach it either by tapping through the
 * loaded module with openSelect or by calling lvxLevelSelect on the root of a game run in process.
 * Saved state has to be written before the game loads, and the log is emptied with take before a
 * tap whose messages are compared.
 */
#include "kit/game_obj.hpp"
#include "snoopwell_fixture.hpp"

using sw_test::Lines;

namespace {

struct CaseSelect : sw_test::Fixture {
    // The tile of case c as the screen shows it: its label, and its stamp's frame and whether
    // the stamp plays (0 and false without a stamp).
    struct Tile {
        std::string label;
        int stampFrame = 0;
        bool stampPlays = false;
        // Lets a whole tile be compared at once; Tile{"UNLOCK"} therefore also demands that there
        // is no stamp.
        bool operator==(const Tile&) const = default;
    };
    Tile tile(int c) {
        auto t = clip("LVXLevelSelect.level_" + std::to_string(c));
        if (!t) return {"absent"};
        auto stamp = t->get<pg::Clip>("anim");
        return {t->frameLabel(), stamp ? stamp->frame() : 0, stamp && stamp->playing()};
    }
    // Follows the player's way from the intro through the instructions. A failed ASSERT here ends
    // this helper and not the calling test.
    void openSelect() {
        ASSERT_TRUE(tap("game_mc.intro_mc.play_btn"));
        ASSERT_TRUE(tap("game_mc.ins_btn"));
        ASSERT_TRUE(tap("game_mc.skip_mc"));
        ASSERT_TRUE(find("LVXLevelSelect"));
    }
    static void solveCase1() {
        auto store = pg::SaveStore::open("1430");
        store->set("previouslyViewed", true);
        // Entries are indexed by case number, so index 0 is a filler, case 1 is solved and case 2
        // is not.
        store->set("CaseLockArray", pg::Value::array({0, true, false}));
        store->set("case1solved", true);
        store->close();
    }
};

TEST_F(CaseSelect, FirstOpeningShowsBothCasesOpenAndTheirTilesStartThem) {
    struct Case {
        int tile;
        std::string logged;
        int level;
    };
    // Each case holds two levels, so case 2 starts at level 3. The game is started again for each
    // tile because the tap closes the select.
    for (const Case& c : {Case{1, "SW - Start Case 1", 1}, Case{2, "SW - Start Case 2", 3}}) {
        rememberTutorial();
        startGame();
        toTutorial();
        root().lvxLevelSelect();
        h.frames(1);
        EXPECT_EQ(tile(1), Tile{"UNLOCK"});
        EXPECT_EQ(tile(2), Tile{"UNLOCK"});
        EXPECT_EQ(find("LVXLevelSelect")->x(), 325);
        EXPECT_EQ(find("LVXLevelSelect")->y(), 250);
        // This take also empties the log, so the comparison after the tap sees that tap's message
        // alone.
        EXPECT_EQ(take().back(), "> SHOWTOPBANNER");
        ASSERT_TRUE(tap("LVXLevelSelect.level_" + std::to_string(c.tile) + ".btn"));
        EXPECT_EQ(take(), Lines{c.logged});
        EXPECT_FALSE(find("LVXLevelSelect")) << "the tile closes the case select";
        EXPECT_EQ(screen(), "mobile");
        EXPECT_EQ(game().level, c.level);
        EXPECT_EQ(clip("game_mc.mobile_mc")->frameLabel(), "mobile" + std::to_string(c.level));
    }
}

TEST_F(CaseSelect, ASolvedCaseIsStampedOnceAcrossLoadsAndStillStartsItsCase) {
    solveCase1();
    rememberTutorial();
    loadModule();
    openSelect();
    EXPECT_EQ(tile(1).label, "case");
    EXPECT_TRUE(tile(1).stampPlays) << "the first showing animates the stamp";
    // 30 frames take the stamp from frame 1 to its last pose at 31.
    h.frames(30);
    EXPECT_EQ(tile(1), (Tile{"case", 31, false})) << "the animation comes to rest with the stamp in place";
    // Two minutes at 24 frames a second, long enough to show a stamp that loops.
    h.frames(24 * 120);
    EXPECT_EQ(tile(1), (Tile{"case", 31, false})) << "and the stamp stays still while the screen is open";
    EXPECT_EQ(tile(2), Tile{"UNLOCK"});
    EXPECT_EQ(onDisk("1430")["animationArray"][1], true) << "flushed at once";
    ASSERT_TRUE(tap("LVXLevelSelect.level_1.btn"));
    EXPECT_EQ(screen(), "mobile");
    EXPECT_EQ(take().back(), "SW - Start Case 1");

    // The second load finds the stamp already recorded in the store, so it goes straight to frame
    // 31 without playing.
    drop();
    loadModule();
    openSelect();
    EXPECT_EQ(tile(1), (Tile{"case", 31, false})) << "later openings show the stamp still";
    EXPECT_EQ(tile(2), Tile{"UNLOCK"});
}

TEST_F(CaseSelect, ALockedTileTakesNoTapAndTheScreenNeverReadsPastItsTiles) {
    rememberTutorial();
    startGame();
    toTutorial();
    // This array counts from 0, so entry 1 belongs to tile 2.
    kit::GameObj::_levelCompleted.setAt(1, false);
    // The extra entries have no tile to go with them; opening the screen must cope with an array
    // longer than its tiles.
    kit::GameObj::_levelCompleted.push(true);
    kit::GameObj::_levelCompleted.push(true);
    root().lvxLevelSelect();
    h.frames(1);
    EXPECT_EQ(tile(1), Tile{"UNLOCK"});
    EXPECT_EQ(tile(2), Tile{"LOCK"});
    take();
    // The result of the tap is left open; what counts is that nothing is logged and the screen
    // stays.
    tap("LVXLevelSelect.level_2.btn");
    EXPECT_EQ(take(), Lines{});
    EXPECT_TRUE(find("LVXLevelSelect"));
}

TEST_F(CaseSelect, ANewOpeningReplacesTheShownOne) {
    rememberTutorial();
    startGame();
    toTutorial();
    root().lvxLevelSelect();
    // Holding the first screen keeps it alive, so its address cannot be reused and its missing
    // parent can be checked.
    auto first = find("LVXLevelSelect");
    root().lvxLevelSelect();
    auto second = find("LVXLevelSelect");
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parent(), nullptr);
}

}  // namespace
