// What the tutorial shows stays readable: its texts stand out from the hall, and its tips never
// hide the watching principal.
#include "jiltwing_fixture.hpp"
#include "layout.hpp"

namespace jwg_test {
namespace {

using Layout = Jiltwing;

// Walks the tutorial in the order a player takes it: start, hold the boy, meet the principal, hold
// the geek, then page through the last pop-up to the start page. The WATCHING label is looked up
// once, and the same node is checked again on five pages.
TEST_F(Layout, TheTutorialsTipsLeaveThePrincipalsWatchingLabelInSight) {
    loaded();
    ASSERT_TRUE(tap("play_mc"));
    ASSERT_TRUE(press("pair_mc.boy_mc"));
    h.frames(50);
    release("pair_mc.boy_mc");
    ASSERT_TRUE(tap("tutorial_mc.steps_mc.page_mc.text_mc.continue_mc"));
    h.frames(20);
    auto coming = pgtest::visibleText(game(), "Here comes the principal...");
    ASSERT_TRUE(coming) << "the line that announces him, with no box of its own";
    EXPECT_GE(pgtest::readability(h.stage(), *coming), 4.5);
    h.frames(50);
    auto watching = pgtest::visibleText(*part<pg::Node>("princi_mc"), "WATCHING");
    ASSERT_TRUE(watching) << "he stands watching for the rest of the tutorial";
    // The lines painted over the label are compared with an empty list rather than reduced to a
    // yes or no, so a failure can show what covers it, and the step names the page.
    auto expectInSight = [&](const char* step) {
        EXPECT_EQ(pgtest::paintedOver(*watching, game()), pgtest::Lines{}) << step;
    };
    expectInSight("his page");
    ASSERT_TRUE(tap("tutorial_mc.steps_mc.text_mc.continue_mc"));
    expectInSight("the geek's page");
    ASSERT_TRUE(press("enemy1_mc"));
    h.frames(50);
    release("enemy1_mc");
    h.frames(30);
    expectInSight("the last pop-up, page 1");
    ASSERT_TRUE(tap("tutorial_mc.lastpopup_mc.page1_mc.continue_mc"));
    h.frames(40);
    expectInSight("page 2");
    ASSERT_TRUE(tap("tutorial_mc.lastpopup_mc.page2_mc.continue_mc"));
    h.frames(30);
    expectInSight("the start page");
}

}  // namespace
}  // namespace jwg_test
