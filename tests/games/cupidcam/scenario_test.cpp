// A scripted player through the real host, headless: menu slot 6, the tutorial and a win of
// level 1, which opens level 2 in the store; a later run of the app sees it open, and a lost
// level logs exactly one lose event. The host's dialog, raised by the Back key, does not pause the
// game.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_scenario.hpp"
#include "overlay_watch.hpp"
#include "player.hpp"

namespace {

using pgtest::Lines;

// The level's meters, kept clear of the host's overlays like every text and button.
const std::vector<std::string> kMeters = {"photo_progress", "progress_meter"};

// From the menu to the level select of a freshly loaded module.
void toLevelSelect(pgscenario::HostScenario& s, ccr_test::Player& p) {
    ASSERT_TRUE(s.openSlot(6));
    ASSERT_TRUE(s.moduleRoot()) << "the module cupidcam did not load";
    s.frames(1);
    ASSERT_EQ(p.label(), "lblgameintro");
    ASSERT_TRUE(p.tap("playBtn"));
    ASSERT_TRUE(p.tap("anim_mc.proceed_mc"));
    ASSERT_EQ(p.label(), "LevelSelection");
}

TEST(CupidcamThroughTheHost, TheTutorialAndAWinOpenLevelTwoForTheNextRunWhereALossLogsOnce) {
    pgscenario::HostScenario s;
    pgscenario::startOnMenu(s);
    const pgscenario::LogMark mark(s);
    {
        const pgscenario::OverlayWatch watch(s, kMeters);
        ccr_test::Player p(s.harness(), [&s] { return s.moduleRoot(); });
        toLevelSelect(s, p);
        EXPECT_TRUE(p.node("lock_2")->visible());
        ASSERT_TRUE(p.tap("level_1"));
        ASSERT_EQ(p.clip("game_mc.start_popup")->frame(), 1) << "the first level 1 opens with the tutorial";
        p.playTutorial();
        EXPECT_EQ(p.thumbnails(), 1);
        EXPECT_EQ(p.clip("game_mc.start_popup")->frameLabel(), "blank");
        p.photos(1, 1);
        s.frames(21);
        ASSERT_EQ(p.label(), "game_completed");
        EXPECT_EQ(s.buttonsUnderSticker(), Lines{});
        EXPECT_EQ(watch.faults(), Lines{});
    }
    EXPECT_EQ(mark.analytics(),
              (Lines{"Open Cupidcam Returns", "CCR - Start game", "CCR - Skip Intro", "CCR - Open Dance Practice", "Start Screen",
                     "CCR - Start Level 1 Dance Practice", "End Screen", "CCR - Win Level 1 - Dance Practice"}));
    EXPECT_EQ(mark.stageEvents(),
              (Lines{"HIDEYOYO", "SHOWTOPBANNER", "SHOWTOPBANNER", "CHECKINTERSTITIAL", "RATEAPP", "SHOWYOYO"}));
    EXPECT_EQ(s.storeOnDisk("1308", "levelLockedArray").toText(), "0,false,false,true,true");
    ASSERT_TRUE(s.tapHome());
    ASSERT_TRUE(s.answer("Yes"));

    s.restart();
    s.toMenu();
    const pgscenario::OverlayWatch watch(s, kMeters);
    ccr_test::Player p(s.harness(), [&s] { return s.moduleRoot(); });
    toLevelSelect(s, p);
    EXPECT_FALSE(p.node("lock_2")->visible()) << "the unlock survived the restart";
    EXPECT_TRUE(p.node("lock_3")->visible());
    const pgscenario::LogMark loss(s);
    ASSERT_TRUE(p.tap("level_2"));
    ASSERT_TRUE(p.scene());
    // The Back key raises only the host's dialog, which covers the game: it runs on behind it.
    s.pressBack();
    ASSERT_EQ(s.openDialogs().size(), 1u);
    EXPECT_EQ(s.openDialogs()[0].message, "Do you want to select another Love Course?");
    const int frame = p.scene()->frame();
    s.frames(24);
    EXPECT_EQ(p.scene()->frame(), frame + 24);
    ASSERT_TRUE(s.answer("No"));
    s.frames(p.scene()->frameCount());
    ASSERT_EQ(p.label(), "game_over");
    s.frames(48);
    Lines lost;
    for (const auto& e : loss.analytics())
        if (e.rfind("CCR - Lose", 0) == 0) lost.push_back(e);
    EXPECT_EQ(lost, (Lines{"CCR - Lose Level 2 - Office"}));
    ASSERT_TRUE(s.tapHome());
    ASSERT_TRUE(s.answer("Yes"));
    EXPECT_EQ(s.frameLabel(), "LevelSelect");
    EXPECT_EQ(watch.faults(), Lines{});
}

}  // namespace
