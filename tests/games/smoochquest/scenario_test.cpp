// A scripted player through the real host, headless: menu slot 1, one level won, one lost by
// catches and one by time, a Home request answered No during play, and Home then Yes at the end.
#include <gtest/gtest.h>


#include "game_scenario.hpp"
#include "layout.hpp"
#include "overlay_watch.hpp"
#include "pg/display/text_box.hpp"
#include "player.hpp"

using pgtest::Lines;

namespace {

// The texts an end screen's message clip shows, each with how well it reads.
std::vector<std::pair<std::string, double>> readings(pgscenario::HostScenario& s, const pg::Container& message) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& c : message.children())
        if (auto t = std::dynamic_pointer_cast<pg::TextBox>(c); t && t->visible())
            out.emplace_back(t->text(), pgtest::readability(s.harness().stage(), *t));
    return out;
}

// Each message reads at least as well as 4.5 : 1, and says these texts.
void expectReadable(pgscenario::HostScenario& s, smq_test::Player& p, const Lines& texts) {
    Lines shown;
    for (const auto& [text, ratio] : readings(s, *p.clip("feedback_mc"))) {
        shown.push_back(text);
        EXPECT_GE(ratio, 4.5) << text;
    }
    EXPECT_EQ(shown, texts);
}

}  // namespace

TEST(SmoochquestThroughTheHost, AScriptedPlayerWinsLosesByCatchesAndLosesByTime) {
    pgscenario::HostScenario s;
    // No interstitial over the three end screens.
    pgscenario::startOnMenu(s);
    const pgscenario::OverlayWatch watch(s);
    const pgscenario::LogMark mark(s);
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
    expectReadable(s, p, {"You kissed your way through the park!"});
    EXPECT_EQ(s.buttonsUnderSticker(), Lines{});
    ASSERT_TRUE(p.tap("next_btn"));
    // Level 2, lost by catches.
    ASSERT_TRUE(p.tap("start_btn"));
    p.startPlay();
    p.playLevel(Style::Reckless);
    ASSERT_EQ(p.screen(), "GameOverScreen");
    EXPECT_EQ(p.clip("feedback_mc")->frameLabel(), "Out of Life");
    expectReadable(s, p, {"Caught!", "They caught you three times!"});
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
    expectReadable(s, p, {"Time's up!", "Time ran out before the kiss meter was full."});
    ASSERT_TRUE(s.tapHome());
    ASSERT_TRUE(s.answer("Yes"));
    EXPECT_EQ(s.frameLabel(), "LevelSelect");

    const Lines levelStart = {"SMQ - Start Screen", "Start Screen"};
    EXPECT_EQ(mark.analytics(),
              pgtest::join({{"Open Smoochquest", "SMQ - Start Game"}, levelStart,
                            {"SMQ - Start Level 1", "SMQ - End Screen", "SMQ - Win Level 1"}, levelStart,
                            {"SMQ - Start Level 2", "SMQ - End Screen", "SMQ - Lose Level 2 |Properties=Out of Life",
                             "SMQ - Replay |Properties=Level 2"},
                            levelStart, {"SMQ - Start Level 2", "SMQ - End Screen", "SMQ - Lose Level 2 |Properties=Out of time"}}));

    const Lines endScreen = {"CHECKINTERSTITIAL", "RATEAPP", "SHOWYOYO"};
    EXPECT_EQ(mark.stageEvents(),
              pgtest::join({{"SHOWTOPBANNER"}, endScreen, {"HIDEYOYO", "SHOWTOPBANNER"}, endScreen,
                            {"HIDEYOYO", "SHOWTOPBANNER", "gamePaused", "gameResumed"}, endScreen,
                            {"gamePaused", "gameClosed"}}));
    EXPECT_EQ(watch.faults(), Lines{});
}
