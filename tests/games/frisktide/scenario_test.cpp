// A scripted player through the real host, headless: menu slot 4, the tutorial, a win of level
// 1, Next into level 2 and a win there, a loss by catches and a loss by time, with Home answered
// No during play (and the app sent to the background under the dialog), then Home and Yes.
#include <gtest/gtest.h>

#include "game_scenario.hpp"
#include "pg/display/stage.hpp"
#include "player.hpp"

namespace {

using pgtest::Lines;
using pgtest::operator+;
using Style = fkt_test::Player::Style;

const Lines kStart1 = {"FKT - Start Screen", "Start Screen", "FKT - Start Level 1"};
const Lines kStart2 = {"FKT - Start Screen", "Start Screen", "FKT - Start Level 2"};
const Lines kEndOpens = {"SHOWYOYO", "CHECKINTERSTITIAL", "RATEAPP"};

}  // namespace

TEST(FrisktideThroughTheHost, AScriptedPlayerWinsBothLevelsAndLosesByCatchesAndByTime) {
    pgscenario::HostScenario s;
    pgscenario::startOnMenu(s);
    // Marks of their own: the stage events are read over longer stretches than the analytics.
    pgscenario::LogMark a(s), e(s);
    ASSERT_TRUE(s.openSlot(4));
    ASSERT_TRUE(s.moduleRoot()) << "the module frisktide did not load";
    fkt_test::Player p(s.harness(), [&s] { return s.moduleRoot(); });
    s.ms(200);
    EXPECT_EQ(pg::Runtime::get().frameRate(), 24);
    EXPECT_EQ(s.harness().stage().scaleMode(), pg::ScaleMode::Letterbox);
    ASSERT_EQ(p.top(), "IntroScreen");
    EXPECT_EQ(s.sounds().back().name, "TitleSound");
    EXPECT_EQ(a.analytics(), Lines{"Open Frisktide"});
    a.reset();

    // The tutorial, then level 1.
    ASSERT_TRUE(p.tap("IntroScreen.playBtn"));
    EXPECT_EQ(p.top(), "Tutorial");
    p.playTutorial();
    ASSERT_EQ(p.level(), "Level1");
    EXPECT_EQ(a.analytics(),
              (Lines{"FKT - Start Game", "FKT - Start Tutorial", "FKT - Finish Tutorial"} + kStart1));
    EXPECT_EQ(e.stageEvents(), Lines{"SHOWTOPBANNER"});

    // Level 1 won.
    a.reset();
    e.reset();
    p.playLevel(Style::Careful);
    ASSERT_EQ(p.top(), "LevelWinScreen");
    EXPECT_EQ(s.buttonsUnderSticker(), Lines{});
    EXPECT_EQ(a.analytics(), (Lines{"FKT - End Screen", "End Screen", "FKT - Win Level 1"}));
    EXPECT_EQ(e.stageEvents(), kEndOpens);

    // Next: level 2, with Home answered No (and the app in the background under the dialog).
    ASSERT_TRUE(p.tap("LevelWinScreen.next_btn"));
    ASSERT_EQ(p.level(), "Level2");
    EXPECT_EQ(s.sounds().back().name, "Level2Sound");
    p.tap("Level2.hint_mc");
    s.ms(5500);
    const std::string left = p.timeLeft();
    ASSERT_TRUE(s.tapHome());
    EXPECT_EQ(pg::Runtime::get().frameRate(), 0);
    s.deactivate();
    s.activate();
    EXPECT_EQ(pg::Runtime::get().frameRate(), 24);
    s.ms(4000);
    EXPECT_EQ(p.timeLeft(), left) << "held while the dialog is up";
    ASSERT_TRUE(s.answer("No"));
    s.ms(1000);
    EXPECT_EQ(p.timeLeft(), std::to_string(std::stoi(left) - 1));
    a.reset();
    e.reset();
    p.playLevel(Style::Careful);
    ASSERT_EQ(p.top(), "LevelWinScreen");
    EXPECT_EQ(p.clip("LevelWinScreen.next_btn")->frame(), 2);
    EXPECT_EQ(a.analytics(), (Lines{"FKT - End Screen", "End Screen", "FKT - Win Level 2"}));

    // Next leads back to level 1: lost by catches, then replayed and lost by time.
    ASSERT_TRUE(p.tap("LevelWinScreen.next_btn"));
    ASSERT_EQ(p.level(), "Level1");
    p.playLevel(Style::Reckless);
    ASSERT_EQ(p.top(), "GameOverScreen");
    EXPECT_EQ(p.clip("GameOverScreen.cause_mc")->frameLabel(), "Out of Life");
    a.reset();
    ASSERT_TRUE(p.tap("GameOverScreen.playagain_btn"));
    EXPECT_EQ(a.analytics(), Lines{"FKT - Replay"} + kStart1);
    a.reset();
    p.playLevel(Style::Idle);
    ASSERT_EQ(p.top(), "GameOverScreen");
    EXPECT_EQ(s.buttonsUnderSticker(), Lines{});
    EXPECT_EQ(p.clip("GameOverScreen.cause_mc")->frameLabel(), "Out of time");
    EXPECT_EQ(a.analytics(),
              (Lines{"FKT - End Screen", "End Screen", "FKT - Lose Level 1 |Properties=Out of time"}));

    // Home and Yes: the module is unloaded and the menu is back.
    ASSERT_TRUE(s.tapHome());
    ASSERT_TRUE(s.answer("Yes"));
    EXPECT_FALSE(s.moduleRoot());
    EXPECT_EQ(s.signals(), (Lines{"gamePaused", "gameResumed", "gamePaused", "gameClosed"}));
    Lines requests;
    for (const auto& ev : s.stageEvents())
        if (ev != "gamePaused" && ev != "gameResumed" && ev != "gameClosed") requests.push_back(ev);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "SHOWTOPBANNER"), 1) << "once per load, when the tutorial opens";
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "CHECKINTERSTITIAL"), 4);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "HIDEYOYO"), 3);
}
