// A scripted player through the real host, headless: menu slot 1, one level won, one lost by
// catches and one by time, a Home request answered No during play, and Home then Yes at the end.
#include <gtest/gtest.h>

#include "host_scenario.hpp"
#include "player.hpp"

namespace {

using Lines = std::vector<std::string>;

Lines texts(const std::vector<pg::AnalyticsEvent>& events, std::size_t from) {
    Lines out;
    for (std::size_t i = from; i < events.size(); ++i) {
        std::string line = events[i].name;
        for (const auto& [k, v] : events[i].params) line += " |" + k + "=" + v;
        out.push_back(line);
    }
    return out;
}

}  // namespace

TEST(SmoochquestThroughTheHost, AScriptedPlayerWinsLosesByCatchesAndLosesByTime) {
    pgscenario::HostScenario s;
    // No interstitial over the three end screens; the promotion sticker comes up over them.
    s.servePromotion(10);
    s.start();
    s.toMenu();
    const std::size_t analyticsFrom = s.analyticsEvents().size();
    const std::size_t stageFrom = s.stageEvents().size();
    ASSERT_TRUE(s.openSlot(1));
    ASSERT_TRUE(s.moduleRoot()) << "the module Smoochquest did not load";
    s.reseedModule(7);
    smq_test::Player p(s.harness(), [&s] { return s.moduleRoot(); });
    using Style = smq_test::Player::Style;

    // Level 1, won.
    p.openPlayScreen();
    p.startPlay();
    p.playLevel(Style::Careful);
    ASSERT_EQ(p.screen(), "GameWinScreen");
    EXPECT_EQ(s.buttonsUnderSticker(), Lines{});
    ASSERT_TRUE(p.tap("next_btn"));
    // Level 2, lost by catches.
    ASSERT_TRUE(p.tap("start_btn"));
    p.startPlay();
    p.playLevel(Style::Reckless);
    ASSERT_EQ(p.screen(), "GameOverScreen");
    EXPECT_EQ(p.clip("feedback_mc")->frameLabel(), "Out of Life");
    EXPECT_EQ(s.buttonsUnderSticker(), Lines{});
    ASSERT_TRUE(p.tap("playAgain_btn"));
    // Level 2 again: sent to the background, then paused by Home (the app going to the
    // background and back meanwhile) and resumed by No, then lost by time.
    ASSERT_TRUE(p.tap("start_btn"));
    p.startPlay();
    s.ms(10500);
    int left = p.secondsLeft();
    s.deactivate();
    EXPECT_EQ(pg::Runtime::get().frameRate(), 0);
    s.ms(5000);
    EXPECT_EQ(p.secondsLeft(), left) << "the clock is held in the background";
    s.activate();
    EXPECT_EQ(pg::Runtime::get().frameRate(), 24);
    s.ms(1000);
    EXPECT_EQ(p.secondsLeft(), --left);
    ASSERT_TRUE(s.tapHome());
    EXPECT_EQ(pg::Runtime::get().frameRate(), 0);
    s.deactivate();
    s.activate();
    EXPECT_EQ(pg::Runtime::get().frameRate(), 24) << "an activation under the dialog sets the rate";
    s.ms(5000);
    EXPECT_EQ(p.secondsLeft(), left) << "the clock is held while the dialog is up";
    ASSERT_TRUE(s.answer("No"));
    EXPECT_EQ(pg::Runtime::get().frameRate(), 24);
    s.ms(1000);
    EXPECT_EQ(p.secondsLeft(), left - 1);
    p.playLevel(Style::Idle);
    ASSERT_EQ(p.screen(), "GameOverScreen");
    EXPECT_EQ(p.clip("feedback_mc")->frameLabel(), "Out of time");
    ASSERT_TRUE(s.tapHome());
    ASSERT_TRUE(s.answer("Yes"));
    EXPECT_EQ(s.frameLabel(), "LevelSelect");

    const Lines levelStart = {"SMQ - Start Screen", "Start Screen"};
    Lines expected = {"Open Smoochquest", "SMQ - Start Game"};
    for (const Lines& part : {levelStart, Lines{"SMQ - Start Level 1", "SMQ - End Screen", "SMQ - Win Level 1"}, levelStart,
                              Lines{"SMQ - Start Level 2", "SMQ - End Screen", "SMQ - Lose Level 2 |Properties=Out of Life",
                                    "SMQ - Replay |Properties=Level 2"},
                              levelStart, Lines{"SMQ - Start Level 2", "SMQ - End Screen", "SMQ - Lose Level 2 |Properties=Out of time"}})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(texts(s.analyticsEvents(), analyticsFrom), expected);

    const Lines endScreen = {"CHECKINTERSTITIAL", "RATEAPP", "SHOWYOYO"};
    Lines stage;
    for (const Lines& part : {Lines{"SHOWTOPBANNER"}, endScreen, Lines{"HIDEYOYO", "SHOWTOPBANNER"}, endScreen,
                              Lines{"HIDEYOYO", "SHOWTOPBANNER", "gamePaused", "gameResumed"}, endScreen,
                              Lines{"gamePaused", "gameClosed"}})
        stage.insert(stage.end(), part.begin(), part.end());
    EXPECT_EQ(Lines(s.stageEvents().begin() + std::ptrdiff_t(stageFrom), s.stageEvents().end()), stage);
}
