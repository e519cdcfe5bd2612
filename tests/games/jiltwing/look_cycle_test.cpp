// The girls' look cycle: one shared look counter, reset by every look-away, so the turns of the
// girls of a level depend on each other.
#include <set>

#include "jiltwing_fixture.hpp"
#include "play/levels.hpp"

namespace jwg_test {
namespace {

struct LookCase {
    int level;
    std::vector<std::vector<int>> turns;   // per girl, the ticks she turns on (up to tick 45)
};

class LookCycle : public Jiltwing {
protected:
    // Runs the level's clock for `ticks` beats with nobody held and the geek kept calm; per girl,
    // the ticks she turned on and those after which she counted as watching.
    void run(int level, int ticks, std::vector<std::set<int>>& turned, std::vector<std::set<int>>& watched) {
        startLevel(level);
        const std::size_t n = game().pair_arr.size();
        turned.assign(n, {});
        watched.assign(n, {});
        for (int t = 1; t <= ticks; ++t) {
            std::vector<std::string> before;
            for (std::size_t j = 0; j < n; ++j) before.push_back(girl(int(j) + 1)->label());
            tick();
            geekBar()->initHealth();
            for (std::size_t j = 0; j < n; ++j) {
                if (girl(int(j) + 1)->label() == "girl_warning" && before[j] != "girl_warning") turned[j].insert(t);
                if (game().pair_arr[j].girl_watch) watched[j].insert(t);
            }
        }
    }
};

TEST_F(LookCycle, TurnsFollowTheSharedCounter) {
    const LookCase cases[] = {
        {1, {{7, 18, 29, 40}}},
        {2, {{7, 20, 33}, {9, 22, 35}}},
        {3, {{7, 19, 31, 43}, {6, 18, 30, 42}, {8, 20, 32, 44}}},
        {4, {{7, 20, 33}, {8, 21, 34}, {6, 19, 32, 45}, {8, 21, 34}, {7, 20, 33}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::vector<std::set<int>> turned, watched;
        run(c.level, 45, turned, watched);
        const auto& rules = jiltwing::levelRules(c.level);
        ASSERT_EQ(turned.size(), c.turns.size());
        for (std::size_t j = 0; j < c.turns.size(); ++j) {
            EXPECT_EQ(turned[j], std::set<int>(c.turns[j].begin(), c.turns[j].end())) << "girl " << j + 1;
            // She counts as watching from the tick after her turn until the tick she looks away:
            // w - 1 seconds of every look.
            std::set<int> expected;
            for (int t : c.turns[j])
                for (int k = t + 1; k < t + rules.couples[j].watchLength && k <= 45; ++k) expected.insert(k);
            EXPECT_EQ(watched[j], expected) << "girl " << j + 1;
        }
    }
}

TEST_F(LookCycle, TheExclamationMarkTurnsTheGirlBeforeTheNextTick) {
    startLevel(1);
    tick(7);
    EXPECT_EQ(girl(1)->label(), "girl_warning");
    EXPECT_FALSE(game().pair_arr[0].girl_watch);
    // The frame due with the tick was her first; 14 frames after she turned she looks.
    h.frames(12);
    EXPECT_EQ(girl(1)->label(), "girl_warning");
    h.frames(1);
    EXPECT_EQ(girl(1)->label(), "look_boy");
    EXPECT_FALSE(game().pair_arr[0].girl_watch);   // she counts from the next tick's look
    tick();
    EXPECT_TRUE(game().pair_arr[0].girl_watch);
}

TEST_F(LookCycle, AWonCouplesGirlStillRestartsTheCounter) {
    // Couple 2 of level 2 is won at once; its faded girl goes on looking, and her look-away at
    // tick 13 still holds girl 1's next turn back to tick 20 (without it: tick 17).
    startLevel(2);
    ASSERT_TRUE(press(boy(2)));
    h.frames(101);
    release(boy(2));
    h.ms(100);
    ASSERT_LT(part("pair2_mc")->alpha(), 1);
    std::vector<int> turns;
    std::string before = girl(1)->label();
    while (game().myTimer->count() < 21) {
        tick();
        geekBar()->initHealth();
        if (girl(1)->label() == "girl_warning" && before != "girl_warning") turns.push_back(game().myTimer->count());
        before = girl(1)->label();
    }
    EXPECT_EQ(turns, (std::vector<int>{7, 20}));
}

TEST_F(LookCycle, ShadowsAndCompanionsFollowTheirGirls) {
    startLevel(2);
    auto shadow = part("pair2_mc.shadow_mc");
    calmTicks(9);   // girl 2 turns
    EXPECT_EQ(shadow->frame(), 2);
    calmTicks(1);
    EXPECT_EQ(shadow->frame(), 3);

    // Level 4: couple 3's companion looks at the boy while her girl looks away, stays as she was
    // while her girl turns, and looks away while her girl looks.
    startLevel(4);
    auto companion = part("girl_dmy_mc");
    EXPECT_EQ(companion->label(), "look_boy");
    calmTicks(6);
    EXPECT_EQ(girl(3)->label(), "girl_warning");
    EXPECT_EQ(companion->label(), "look_boy");
    calmTicks(1);
    EXPECT_EQ(girl(3)->label(), "look_boy");
    EXPECT_EQ(companion->label(), "look_away");
}

}  // namespace
}  // namespace jwg_test
