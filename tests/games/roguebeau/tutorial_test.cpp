// The tutorial through the real module: its steps and their analytics, its end remembered in the
// store "roguebeau" for the next visit, and the Skip button of later visits.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "roguebeau_fixture.hpp"
#include "screens/tutorial.hpp"

namespace {

using rbx_test::Fixture;
using rbx_test::Lines;
using rbx_test::operator+;
using Tutorial = Fixture;

// The store's file as written now (empty when there is none).
std::string storeFile() {
    std::ifstream in(pg::SaveStore::fileFor("roguebeau"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Tutorial, ItsStepsLogTheirEventsAndItsEndIsRememberedForTheNextVisit) {
    loadModule();
    ASSERT_TRUE(tap("IntroScreen.playBtn"));
    take();
    auto tut = get("Tutorial.tut_mc");
    ASSERT_TRUE(tut);
    EXPECT_FALSE(find("Tutorial.skip_mc")->visible()) << "no Skip on the first visit";
    h.frames(5);
    EXPECT_EQ(tut->label(), "cheat_frame");
    EXPECT_FALSE(tut->playing()) << "the animation waits for its first step";
    // Each step: the button of its label, the label where the animation halts next, the event.
    // A second press while the animation already plays on changes nothing but that event.
    const struct {
        const char* button;
        const char* haltsAt;
        Lines logged;
    } steps[] = {{"cheat_mc", "firststep", {"RBX - Start Tutorial"}},
                 {"ok_btn1", "secondstep", {}},
                 {"ok_btn2", nullptr, {"RBX - Finish Tutorial"}}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        const std::string button = std::string("Tutorial.tut_mc.") + s.button;
        ASSERT_TRUE(tap(button));
        const int frame = tut->frame();
        ASSERT_TRUE(tut->playing());
        ASSERT_TRUE(tap(button));
        EXPECT_TRUE(tut->playing());
        EXPECT_EQ(tut->frame(), frame);
        EXPECT_FALSE(find("Tutorial.skip_mc")->visible());
        EXPECT_EQ(take(), s.logged + s.logged);
        if (!s.haltsAt) break;
        h.frames(60);
        EXPECT_EQ(tut->label(), s.haltsAt);
        EXPECT_FALSE(tut->playing());
    }
    EXPECT_EQ(storeFile().find("skip"), std::string::npos);
    h.frames(60);
    EXPECT_EQ(levelName(), "Level1");
    EXPECT_EQ(storeFile().find("skip"), std::string::npos) << "set without a write of its own";
    take();

    unloadModule();
    EXPECT_NE(storeFile().find("\"skip\":true"), std::string::npos) << storeFile();
    loadModule();
    ASSERT_TRUE(tap("IntroScreen.playBtn"));
    take();
    ASSERT_TRUE(find("Tutorial.skip_mc")->visible());
    ASSERT_TRUE(press("Tutorial.skip_mc"));
    h.stage().pointerUp(0, 0);
    EXPECT_EQ(take(), (Lines{"RBX - Skip Tutorial", "RBX - Start Screen", "Start Screen", "RBX - Start Level 1"}));
    EXPECT_EQ(levelName(), "Level1");
}

TEST_F(Tutorial, LeavingItBeforeItsEndLeavesNoSkipForNextTime) {
    loadModule();
    ASSERT_TRUE(tap("IntroScreen.playBtn"));
    ASSERT_TRUE(tap("Tutorial.tut_mc.cheat_mc"));
    h.frames(30);
    unloadModule();
    loadModule();
    ASSERT_TRUE(tap("IntroScreen.playBtn"));
    EXPECT_FALSE(find("Tutorial.skip_mc")->visible());
    EXPECT_EQ(levelName(), "");
}

TEST_F(Tutorial, EachLabelIsHandledOnceAndAWonLevelThreeWouldOfferSkip) {
    setUpInProcess();
    roguebeau::Level3::shownext = 2;
    auto tutorial = std::make_shared<roguebeau::Tutorial>();
    int ends = 0;
    tutorial->listen("gameStart", pg::Handler::token(this, "end", [&ends](pg::Event&) { ++ends; }));
    h.stage().addChild(tutorial);
    h.frames(2);
    EXPECT_FALSE(tutorial->child("skip_mc")->visible());
    auto cheat = tutorial->child("tut_mc.cheat_mc");
    ASSERT_TRUE(cheat && h.tap(*cheat));
    EXPECT_TRUE(tutorial->child("skip_mc")->visible());
    auto tut = tutorial->get<pg::Clip>("tut_mc");
    tut->showFrame("stoptut");
    h.frames(5);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(tutorial->shared->get("skip").truthy());
    tutorial->removeFromParent();
}

}  // namespace
