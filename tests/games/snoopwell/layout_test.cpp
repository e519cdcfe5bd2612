// What the player reads stays inside the art it belongs to: tip texts inside their bubbles with
// room at both ends, the phone's tap hint on the phone and clear of its button, and every scene
// inside the game clip's area.
#include "pg/display/text_box.hpp"
#include "snoopwell_fixture.hpp"

namespace {

using Layout = sw_test::Fixture;

// The game clip's area: what the root frames around it.
constexpr pg::Rect kGameArea{0, 0, 1024, 688};
// Text closer than this to a bubble's edge reads as touching it.
constexpr double kMinPadding = 12;

bool inside(const pg::Rect& inner, const pg::Rect& outer) {
    return inner.x >= outer.x - 0.01 && inner.y >= outer.y - 0.01 && inner.right() <= outer.right() + 0.01 &&
           inner.bottom() <= outer.bottom() + 0.01;
}

std::string show(const pg::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

TEST_F(Layout, TipTextsStayInsideTheirBubblesWithRoomAtBothEnds) {
    startGame();
    toTutorial();
    for (const char* name : {"inter1", "inter2", "tap_mc"}) {
        auto tip = std::dynamic_pointer_cast<pg::Container>(find(std::string("game_mc.") + name));
        ASSERT_TRUE(tip && tip->childCount() >= 2) << name;
        const pg::Rect bubble = tip->childAt(0)->bounds(tip.get());
        const pg::TextBox* line = nullptr;
        for (auto& kid : tip->children())
            if (auto* t = dynamic_cast<const pg::TextBox*>(kid.get())) line = t;
        ASSERT_TRUE(line) << name;
        const pg::Rect& box = line->box();
        EXPECT_LE(line->textWidth(), box.width) << name << ": the text runs out of its box";
        const double left = box.x + (box.width - line->textWidth()) / 2, right = left + line->textWidth();
        EXPECT_GE(left - bubble.x, kMinPadding) << name;
        EXPECT_GE(bubble.right() - right, kMinPadding) << name;
        EXPECT_GE(box.y - bubble.y, 0) << name;
        EXPECT_LE(box.bottom(), bubble.bottom()) << name;
    }
}

TEST_F(Layout, ThePhonesTapHintStandsOnThePhoneBesideItsButton) {
    startGame();
    toTutorial();
    root().levelSelectBtnHandler(1);
    ASSERT_EQ(screen(), "mobile");
    auto hint = find("game_mc.fbTap");
    auto phone = find("game_mc.mobile_mc");
    auto ok = find("game_mc.mobile_mc.ok_mc");
    ASSERT_TRUE(hint && phone && ok);
    // The hint pulses: check it at its largest as well as at rest.
    for (int f = 0; f < 24; f += 6, h.frames(6)) {
        EXPECT_TRUE(inside(hint->bounds(), phone->bounds())) << "frame " << f << ": hint " << show(hint->bounds())
                                                              << ", phone " << show(phone->bounds());
        EXPECT_FALSE(hint->overlaps(*ok)) << "frame " << f;
    }
    EXPECT_TRUE(tap("game_mc.mobile_mc.ok_mc"));
}

TEST_F(Layout, EveryScenesArtStaysInsideTheGameArea) {
    startGame();
    toTutorial();
    for (int level = 1; level <= 4; ++level) {
        startScene(level);
        auto holder = find("game_mc.gender_mc");
        ASSERT_TRUE(holder) << level;
        const pg::Rect drawn = holder->bounds(find("game_mc").get());
        EXPECT_TRUE(inside(drawn, kGameArea)) << "level " << level << ": " << show(drawn);
    }
}

}  // namespace
