// The beach's signs stay readable: nothing is painted over the massage sign while it shows, and
// the serve's ball never crosses its call.
#include "frisktide_fixture.hpp"
#include "layout.hpp"

namespace {

using Layout = fkt_test::Fixture;

TEST_F(Layout, NothingCoversTheMassageSignThroughAWholeWatchLoop) {
    auto level = addAlone<frisktide::Level1>();
    auto sign = pgtest::visibleText(*part("massage_mc"), "MASSAGE");
    ASSERT_TRUE(sign);
    EXPECT_EQ(pgtest::paintedOver(*sign, *level), fkt_test::Lines{}) << "before the first hint press";
    ASSERT_TRUE(tapPart("hint_mc"));
    h.moveTo(1000, 740);   // away from the zone that hides the hint panel
    for (int frame = 1; frame <= 230; ++frame) {
        h.frames(1);
        ASSERT_EQ(pgtest::paintedOver(*sign, *level), fkt_test::Lines{}) << "frame " << frame << " of his watch loop";
    }
}

TEST_F(Layout, TheServesBallNeverCrossesItsCall) {
    addAlone<frisktide::Level1>();
    auto players = partClip("ballBoy_mc");
    for (int frame = 1; frame <= 48; ++frame) {
        players->showFrame(frame);
        auto call = pgtest::visibleText(*players, "Tap to serve!");
        ASSERT_TRUE(call) << frame;
        ASSERT_EQ(pgtest::meeting(*call, *players), fkt_test::Lines{}) << "frame " << frame;
    }
}

}  // namespace
