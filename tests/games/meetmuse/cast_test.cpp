// The draw of three dates, the numbers carried by names and labels, and the art's agreement with
// the cast order that every date-by-frame clip relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "game/cast.hpp"
#include "module_setup.hpp"
#include "pg/base/random.hpp"
#include "pg/display/art.hpp"
#include "pg/runtime/module.hpp"

namespace {

using meetmuse::drawDates;
using Names = std::vector<std::string>;

TEST(MeetmuseDraw, TakesThreeNamesInDrawOrderAndStaysInsideThePool) {
    struct Case {
        std::vector<double> values;
        Names drawn;
    };
    const double nan = std::nan("");
    // Each expected name sits at the value times the names left, rounded down. For 0.5 that is
    // index 4 of nine (Sawyer), index 4 of the remaining eight (Donald), then index 3 of seven
    // (Blaze). In the last row 2 lands on the last name, while -1 and NaN land on the first one
    // left.
    const Case cases[] = {
        {{0, 0, 0}, {"Max", "Dave", "Eduardo"}},
        {{0.5, 0.5, 0.5}, {"Sawyer", "Donald", "Blaze"}},
        {{0.999999, 0.999999, 0.999999}, {"Norman", "Barry", "Bob"}},
        // A source out of its range never indexes past the names left.
        {{1, 1, 1}, {"Norman", "Barry", "Bob"}},
        {{2, -1, nan}, {"Norman", "Max", "Dave"}},
    };
    for (const auto& c : cases) {
        std::size_t i = 0;
        // Each case needs a fresh pool, because the draw takes the drawn names out of it: nine go
        // in and six stay.
        Names pool = meetmuse::castNames();
        Names drawn = drawDates(pool, [&] { return c.values[i++]; });
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(pool.size(), 6u);
        for (const auto& name : drawn) EXPECT_EQ(std::count(pool.begin(), pool.end(), name), 0) << name;
    }
}

TEST(MeetmuseDraw, ASeededSourceGivesEveryOrderedTripleAlike) {
    pg::Random random(20240611);
    std::map<Names, int> seen;
    // Nine names give 9 * 8 * 7 = 504 ordered triples, so each is expected about 200 times. The
    // standard deviation is about 14, which puts the bounds checked below more than five
    // deviations away, and the fixed seed repeats the same draws on every run.
    constexpr int kDraws = 504 * 200;
    for (int i = 0; i < kDraws; ++i) {
        Names pool = meetmuse::castNames();
        Names drawn = drawDates(pool, [&] { return random.next(); });
        ASSERT_EQ(drawn.size(), 3u);
        ASSERT_TRUE(drawn[0] != drawn[1] && drawn[1] != drawn[2] && drawn[0] != drawn[2]);
        ++seen[drawn];
    }
    // A triple that never came up has no entry in the map, so the loop over the counts would pass
    // it by; only the size reveals it.
    EXPECT_EQ(seen.size(), 504u);
    for (const auto& [triple, n] : seen) EXPECT_TRUE(n > 120 && n < 290) << triple[0] << triple[1] << triple[2] << ": " << n;
}

TEST(MeetmuseNames, NumbersInNamesAndLabels) {
    // The number must follow "ques" directly; another start or no digits gives 0, which is no
    // question's number.
    const std::pair<const char*, int> names[] = {{"ques1_mc", 1}, {"ques7_mc", 7}, {"ques10_mc", 10},
                                                 {"ques1", 1},    {"ques_mc", 0},  {"quesx", 0},
                                                 {"date1_mc", 0}, {"", 0}};
    for (auto [name, n] : names) EXPECT_EQ(meetmuse::questionNumberFromName(name), n) << name;
    EXPECT_EQ(meetmuse::answerLabel("Norman", 10), "Norman_10");
    EXPECT_EQ(meetmuse::nameOfDate(1), "Max");
    EXPECT_EQ(meetmuse::nameOfDate(9), "Norman");
    // Dates are numbered 1 to 9, and a number on either side gives an empty name.
    EXPECT_EQ(meetmuse::nameOfDate(0), "");
    EXPECT_EQ(meetmuse::nameOfDate(10), "");
}

// Frame n of every by-name clip is date number n, and every answer frame the game moves to exists.
TEST(MeetmuseArt, ClipsFollowTheCastOrder) {
    auto art = pg::ArtLibrary::load(pg::ModuleSlot::packageDir() / meetmuse::kArtFile);
    for (const char* symbol : {"DateSilhouette", "DateInner"}) {
        const pg::SymbolDef* def = art->symbol(symbol);
        ASSERT_TRUE(def) << symbol;
        // frameLabels counts from 0 and dates from 1, hence n - 1.
        for (int n = 1; n <= 9; ++n) EXPECT_EQ(def->frameLabels[std::size_t(n - 1)], meetmuse::nameOfDate(n)) << symbol;
    }
    for (const char* symbol : {"AnswerBalloon", "AnswerCell"}) {
        const pg::SymbolDef* def = art->symbol(symbol);
        ASSERT_TRUE(def) << symbol;
        for (int n = 1; n <= 9; ++n)
            for (int q = 1; q <= 10; ++q) {
                const std::string label = meetmuse::answerLabel(meetmuse::nameOfDate(n), q);
                // The label picks the frame, so it must occur once: with none there is no frame to
                // go to, and with two the answer is ambiguous.
                EXPECT_EQ(std::count(def->frameLabels.begin(), def->frameLabels.end(), label), 1) << symbol << " " << label;
            }
    }
    for (const char* symbol : {"DateFace", "Portrait", "Profile", "WinScreenMc_116", "LoseScreenMc_126"})
        EXPECT_EQ(art->symbol(symbol)->frames, 9) << symbol;
    for (int n = 1; n <= 10; ++n) {
        const pg::SymbolDef* entry = art->symbol("QuestionEntry" + std::to_string(n));
        ASSERT_TRUE(entry);
        EXPECT_NE(std::count(entry->frameLabels.begin(), entry->frameLabels.end(), "OFF"), 0);
    }
}

}  // namespace
