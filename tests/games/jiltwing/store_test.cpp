// The store "jiltwing" and Skip across two loads of the module through the real host.
#include <gtest/gtest.h>

#include "host_scenario.hpp"
#include "pg/display/clip.hpp"
#include "player.hpp"

namespace jwg_test {
namespace {

class Store : public ::testing::Test {
protected:
    pgscenario::HostScenario s;
    std::unique_ptr<Player> player;

    // The host up to its menu (a restart is a later start of the app with the same data).
    void start(bool restart = false) {
        if (restart) s.restart();
        else s.start();
        s.toMenu();
        player = std::make_unique<Player>(s.harness(), [this] {
            auto* doc = dynamic_cast<pg::Container*>(s.moduleRoot().get());
            return doc ? doc->get<pg::Clip>("game_mc") : nullptr;
        });
    }
    // Menu slot 2, its title and Play: the tutorial of a new visit.
    void visitTutorial() {
        ASSERT_TRUE(s.openSlot(2));
        ASSERT_TRUE(player->waitFor([&] { return player->label() == "titleScreen"; }, 24));
        ASSERT_TRUE(player->tap("play_mc"));
        ASSERT_EQ(player->label(), "tutorial");
    }
    bool skipOffered() { return player->part<pg::Node>("skip_mc")->visible(); }
    void backToMenu() {
        s.pressBack();
        ASSERT_TRUE(s.answer("Yes"));
        ASSERT_FALSE(s.moduleRoot());
    }
};

TEST_F(Store, SkipIsOfferedOnEveryVisitAfterTheTutorialWasFinished) {
    start();
    visitTutorial();
    EXPECT_FALSE(skipOffered());
    EXPECT_TRUE(s.storeOnDisk("jiltwing", "skip").isUndefined());
    ASSERT_TRUE(player->playTutorial()) << "stuck at " << player->stuck();
    EXPECT_TRUE(s.storeOnDisk("jiltwing", "skip").isUndefined());   // set at Start, written at unload
    backToMenu();
    EXPECT_EQ(s.storeOnDisk("jiltwing", "skip"), pg::Value(true));

    visitTutorial();
    EXPECT_TRUE(skipOffered());
    ASSERT_TRUE(player->tap("skip_mc"));
    EXPECT_EQ(player->label(), "level1");
    backToMenu();

    // A later start of the app reads the same store.
    start(true);
    visitTutorial();
    EXPECT_TRUE(skipOffered());
}

TEST_F(Store, LeavingTheTutorialUnfinishedOffersNoSkip) {
    start();
    visitTutorial();
    backToMenu();
    visitTutorial();
    EXPECT_FALSE(skipOffered());
    EXPECT_TRUE(s.storeOnDisk("jiltwing", "skip").isUndefined());
}

}  // namespace
}  // namespace jwg_test
