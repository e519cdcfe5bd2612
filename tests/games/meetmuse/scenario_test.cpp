// A scripted player through the real host, headless: menu slot 7, one round accepted and one
// rejected with a seeded draw, and the host's Back key answered No in between.
#include <gtest/gtest.h>

#include "game_scenario.hpp"
#include "pg/display/stage.hpp"
#include "player.hpp"

namespace {

using pgtest::Lines;

TEST(MeetmuseThroughTheHost, AScriptedPlayerAcceptsOneDateAndRejectsAnother) {
    pgscenario::HostScenario s;
    // No advertisement over the two end screens.
    pgscenario::startOnMenu(s);
    const pgscenario::LogMark mark(s);
    ASSERT_TRUE(s.openSlot(7));
    ASSERT_TRUE(s.moduleRoot()) << "the module meetmuse did not load";
    s.reseedModule(42);
    auto game = [&s]() -> std::shared_ptr<pg::Clip> {
        auto root = std::dynamic_pointer_cast<pg::Container>(s.moduleRoot());
        return root ? root->get<pg::Clip>("game_mc") : nullptr;
    };
    mm_test::Player p(s.harness(), game);
    s.frames(2);
    ASSERT_EQ(p.section(), "title");
    EXPECT_EQ(s.harness().stage().scaleMode(), pg::ScaleMode::Letterbox);

    p.playTitle();
    p.openInterview();
    const Lines first = p.drawnDates();
    p.interview({3, 9, 1, 6, 10});
    // Back during the choice: only the host's dialog opens, and the game runs on under it.
    s.pressBack();
    ASSERT_EQ(s.openDialogs().size(), 1u);
    EXPECT_EQ(s.openDialogs()[0].message, "Do you want to select another Love Course?");
    ASSERT_TRUE(s.answer("No"));
    EXPECT_EQ(p.section(), "DATE_SELECTION");
    p.pickDate(2);
    p.choose();
    p.decide(true);
    EXPECT_EQ(s.buttonsUnderSticker(), Lines{});
    p.playAgain(true);

    p.openInterview();
    const Lines second = p.drawnDates();
    p.interview({2, 4, 6, 8, 5});
    p.pickDate(3);
    p.choose();
    p.decide(false);
    EXPECT_EQ(s.buttonsUnderSticker(), Lines{});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    Lines expected = {"Open Meetmuse", "MT - Start Game", "Start Screen"};
    auto asked = [&](std::initializer_list<int> questions) {
        for (int q : questions) expected.push_back("MT - Select Question " + std::to_string(q));
    };
    asked({3, 9, 1, 6, 10});
    expected.insert(expected.end(), {"MT - Select " + first[1], "End Screen", "Start Screen"});
    asked({2, 4, 6, 8, 5});
    expected.insert(expected.end(), {"MT - Reject " + second[2], "End Screen"});
    EXPECT_EQ(mark.analytics(), expected);

    const Lines stage = {"HIDEYOYO", "SHOWTOPBANNER", "gamePaused", "gameResumed", "CHECKINTERSTITIAL",
                         "SHOWYOYO", "RATEAPP", "HIDEYOYO", "SHOWTOPBANNER", "CHECKINTERSTITIAL",
                         "SHOWYOYO", "RATEAPP"};
    EXPECT_EQ(mark.stageEvents(), stage);
    EXPECT_EQ(s.store("1542", "previouslyViewed"), pg::Value(true));

    // The game played with sound: its music's last start was at full volume.
    double volume = -1;
    for (const auto& r : s.sounds())
        if (r.what == "start" && r.name == "Meetmuse_snd_MT8") volume = r.volume;
    EXPECT_EQ(volume, 1);

    ASSERT_TRUE(s.tapHome());
    ASSERT_TRUE(s.answer("Yes"));
    EXPECT_FALSE(s.moduleRoot());
    EXPECT_EQ(s.storeOnDisk("1542", "previouslyViewed"), pg::Value(true));
}

}  // namespace
