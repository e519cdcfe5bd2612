// The scripted player through the real host: menu slot 2, the tutorial, levels 1 to 4 won, and
// one loss of each cause.
#include <gtest/gtest.h>

#include "game_scenario.hpp"
#include "pg/display/clip.hpp"
#include "pg/services/save_store.hpp"
#include "overlay_watch.hpp"
#include "player.hpp"

namespace jwg_test {
namespace {

// The HUD's meters, kept clear of the host's overlays like every text and button.
const std::vector<std::string> kMeters = {"girl_meter_mc", "girl_face_meter", "life_mc", "score_mc"};

class ScriptedPlayer : public ::testing::Test {
protected:
    pgscenario::HostScenario s;
    std::unique_ptr<Player> player;
    std::unique_ptr<pgscenario::OverlayWatch> watch;

    // The host up to its menu, then menu slot 2 up to the game's title.
    void openGame() {
        s.servePromotion(3);   // the sticker comes up over each end frame
        s.start();
        s.toMenu();
        watch = std::make_unique<pgscenario::OverlayWatch>(s, kMeters);
        player = std::make_unique<Player>(s.harness(), [this] {
            auto* doc = dynamic_cast<pg::Container*>(s.moduleRoot().get());
            return doc ? doc->get<pg::Clip>("game_mc") : nullptr;
        });
        ASSERT_TRUE(s.openSlot(2));
        ASSERT_TRUE(player->waitFor([&] { return player->label() == "titleScreen"; }, 24));
    }
};

TEST_F(ScriptedPlayer, PlaysTheTutorialAndWinsEveryLevel) {
    openGame();
    ASSERT_TRUE(player->tap("play_mc"));
    ASSERT_TRUE(player->playTutorial()) << "stuck at " << player->stuck();
    for (int n = 1; n <= 4; ++n) {
        const std::string level = std::to_string(n);
        ASSERT_EQ(player->label(), "level" + level);
        pgscenario::LogMark mark(s);
        ASSERT_EQ(player->playLevel(), n < 4 ? "levelWin" : "gameComplete") << "level " << n;
        EXPECT_EQ(mark.analytics(), (std::vector<std::string>{"JWG - End Screen", "End Screen", "JWG - Win Level " + level}));
        EXPECT_EQ(s.buttonsUnderSticker(), std::vector<std::string>{}) << "level " << n;
        mark.reset();
        ASSERT_TRUE(player->tap("next_mc"));
        const std::string next = n < 4 ? std::to_string(n + 1) : "1";
        EXPECT_EQ(mark.analytics(),
                  (std::vector<std::string>{"JWG - Start Screen", "Start Screen", "JWG - Start Level " + next}));
    }
    // Each end frame asked the host for the sticker, and Next hid it again.
    std::size_t shown = 0, hidden = 0;
    for (const auto& e : s.stageEvents()) {
        shown += e == "SHOWYOYO";
        hidden += e == "HIDEYOYO";
    }
    EXPECT_EQ(shown, 4u);
    EXPECT_EQ(hidden, 4u);
    EXPECT_EQ(pg::SaveStore::open("jiltwing")->get("skip"), pg::Value(true));
    EXPECT_EQ(watch->faults(), std::vector<std::string>{});
}

TEST_F(ScriptedPlayer, LosesOnceByEachCause) {
    openGame();
    ASSERT_TRUE(player->tap("play_mc"));
    ASSERT_TRUE(player->playTutorial()) << "stuck at " << player->stuck();
    struct Case {
        Player::Loss how;
        const char* cause;
    };
    for (auto [how, cause] : {Case{Player::Loss::Geek, "Geek Checked Out"}, Case{Player::Loss::Strikes, "Out of Life"},
                              Case{Player::Loss::Clock, "Out of time"}}) {
        ASSERT_EQ(player->label(), "level1");
        pgscenario::LogMark mark(s);
        ASSERT_EQ(player->loseLevel(how), "levelFail");
        EXPECT_EQ(mark.analytics(), (std::vector<std::string>{"JWG - End Screen", "End Screen",
                                                          std::string("JWG - Lose Level 1 |Properties=") + cause}));
        EXPECT_EQ(s.buttonsUnderSticker(), std::vector<std::string>{}) << cause;
        mark.reset();
        ASSERT_TRUE(player->tap("playAgain_mc"));
        EXPECT_EQ(mark.analytics(), (std::vector<std::string>{"JWG - Try Again |Properties=level 1", "JWG - Start Screen",
                                                          "Start Screen", "JWG - Start Level 1"}));
    }
    EXPECT_EQ(watch->faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace jwg_test
