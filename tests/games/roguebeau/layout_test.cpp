// The end screens' buttons lie on their panel, inside its border.
#include <gtest/gtest.h>

#include "layout.hpp"
#include "roguebeau_fixture.hpp"

namespace {

using rbx_test::Fixture;
using Layout = Fixture;

// The panel's border is 6 wide, centred on its edge.
constexpr double kBorder = 3;

void expectButtonsOnPanel(Fixture& f, const std::string& screen, const rbx_test::Lines& buttons) {
    SCOPED_TRACE(screen);
    auto panel = f.find(screen + ".panel");
    ASSERT_TRUE(panel);
    for (const auto& b : buttons) {
        auto button = f.find(screen + "." + b);
        ASSERT_TRUE(button) << b;
        EXPECT_TRUE(pgtest::within(button->bounds(), panel->bounds(), 2 * kBorder)) << b;
    }
}

TEST_F(Layout, TheEndScreensButtonsStayInsideThePanel) {
    toLevelOne();
    winLevel();
    expectButtonsOnPanel(*this, "LevelWinScreen", {"playAgain_btn", "next_btn", "MoreGamesBtn", "rateUsBtn", "feedbackBtn"});
    ASSERT_TRUE(tap("LevelWinScreen.playAgain_btn"));
    loseByHearts();
    expectButtonsOnPanel(*this, "GameOverScreen", {"playAgain_btn", "MoreGamesBtn", "rateUsBtn", "feedbackBtn"});
}

}  // namespace
