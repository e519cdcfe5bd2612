// The tutorial: its steps in order, the meter's 15 and 31 steps, and the store that offers Skip
// from the second load of the module on.
#include <fstream>
#include <sstream>

#include "frisktide_fixture.hpp"

using fkt_test::Lines;

namespace {

// Runs a Tutorial on its own, without the screens around it. Its gameStart event goes to the
// recorder, while log lines are read with take(), so a test can check separately what was logged
// and what was signalled.
struct Tutor : fkt_test::Fixture {
    std::shared_ptr<frisktide::Tutorial> t;
    pgtest::Recorder events;

    // The skip flag has to be in the store before the Tutorial is built, because the Skip button's
    // visibility is read straight after. The closing take() drops what setting up logged, so a
    // test's first take() starts at its own first action. It can be called again within one test
    // for a fresh tutorial.
    void begin(bool seenBefore) {
        setUpInProcess();
        if (seenBefore) pg::SaveStore::open(frisktide::Tutorial::kStore)->set("skip", true);
        t = addAlone<frisktide::Tutorial>();
        events.watch(*slot, "gameStart");
        take();
    }
    bool shown(const std::string& p) { return part(p)->visible(); }
    std::shared_ptr<pg::Node> glowBoy() { return part("flirty.flirtmanglow.boy"); }
    std::shared_ptr<pg::Node> boy() { return part("flirtBoy_mc.boy"); }
    void pressHint() {
        ASSERT_TRUE(h.press(*part("hint_mc")));
        h.release(*part("hint_mc"));
    }
    // Steps 0 to 5 up to the second hold.
    void toSecondHold() {
        ASSERT_TRUE(tapPart("mainIns.skip_mc"));
        ASSERT_TRUE(h.press(*glowBoy()));
        // The meter gains one step per 5 held frames, so 75 frames give exactly the 15 steps that
        // open the second popup.
        h.frames(75);
        h.releaseAt(700, 150);
        ASSERT_TRUE(tapPart("secondPopup_mc.ok_btn"));
        pressHint();
        ASSERT_TRUE(tapPart("loation_mc"));
        ASSERT_TRUE(tapPart("beachBoy_mc"));
    }
};

// A file that can't be opened gives an empty string, not a failure, so a search for missing text
// also passes when nothing has been written yet.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Tutor, SkipIsOfferedFromTheSecondLoadOfTheModuleOn) {
    loadModule();
    h.frames(3);
    ASSERT_TRUE(tap("IntroScreen.playBtn"));
    EXPECT_FALSE(find("Tutorial.skip_mc")->visible());
    const auto file = pg::SaveStore::fileFor(frisktide::Tutorial::kStore);
    // Showing the tutorial marks it as seen in memory only. The file gets the flag at the unload
    // below, and the next load then offers Skip.
    EXPECT_EQ(fileText(file).find("skip"), std::string::npos) << "set without a write of its own";
    unloadModule();
    EXPECT_NE(fileText(file).find("\"skip\":true"), std::string::npos) << "written when the module closes";

    loadModule();
    h.frames(3);
    ASSERT_TRUE(tap("IntroScreen.playBtn"));
    ASSERT_TRUE(find("Tutorial.skip_mc")->visible());
    // Drops the lines logged by the second load and the title, so the list below holds only what
    // Skip itself causes.
    take();
    ASSERT_TRUE(tap("Tutorial.skip_mc"));
    EXPECT_EQ(take(), (Lines{"FKT - Skip Tutorial", "FKT - Start Screen", "Start Screen", "FKT - Start Level 1"}));
    EXPECT_EQ(screens(), (Lines{"Level1", "PauseButton"}));
}

TEST_F(Tutor, TheGuidedStepsInOrder) {
    begin(false);
    EXPECT_FALSE(shown("skip_mc"));
    EXPECT_FALSE(shown("hint_mc"));
    EXPECT_TRUE(shown("hint_mc1"));
    EXPECT_FALSE(part("hint_mc1")->isListening(pg::events::press)) << "the look-alike never reacts";
    EXPECT_FALSE(part("question_mc")->isListening(pg::events::press));
    EXPECT_FALSE(shown("time_mc"));

    ASSERT_TRUE(tapPart("mainIns.skip_mc"));
    EXPECT_EQ(take(), Lines{"FKT - Start Tutorial"});
    EXPECT_FALSE(shown("mainIns"));
    EXPECT_TRUE(shown("mouseArrow"));
    EXPECT_FALSE(shown("flirtBoy_mc"));

    // Step 1: a release elsewhere keeps the partial count, one on the glow boy starts it again.
    ASSERT_TRUE(h.press(*glowBoy()));
    h.frames(3);
    h.releaseAt(700, 150);
    // slow counts the held frames towards the next step. Three are too few for one, and they
    // survive because the release missed the boy.
    EXPECT_EQ(t->slow, 3);
    ASSERT_TRUE(h.press(*glowBoy()));
    h.frames(1);
    h.release(*glowBoy());
    EXPECT_EQ(t->slow, 0);
    ASSERT_TRUE(h.press(*glowBoy()));
    // 74 frames make 14 full steps with 4 frames over. The next frame completes step 15 and swaps
    // the glow boy for the ordinary one.
    h.frames(74);
    EXPECT_EQ(t->barCount, 14);
    EXPECT_FALSE(shown("secondPopup_mc"));
    h.frames(1);
    EXPECT_EQ(t->barCount, frisktide::Tutorial::kFirstHold);
    EXPECT_TRUE(shown("secondPopup_mc"));
    EXPECT_FALSE(shown("flirty.flirtmanglow"));
    EXPECT_TRUE(shown("flirtBoy_mc"));
    EXPECT_EQ(partClip("beachBoy_mc")->frameLabel(), "startExcel");
    // 30 frames would be worth 6 more steps if the hold still counted.
    h.frames(30);
    EXPECT_EQ(t->barCount, frisktide::Tutorial::kFirstHold) << "once a popup is up, holding adds nothing";
    h.releaseAt(700, 150);

    // Step 2 opens the hint button; its first press arms the glowing lotion.
    ASSERT_TRUE(tapPart("secondPopup_mc.ok_btn"));
    EXPECT_TRUE(shown("hint_mc"));
    EXPECT_TRUE(shown("info_mc"));
    // The lotion can't be tapped until the hint button has been pressed, which keeps the steps in
    // order.
    EXPECT_FALSE(part("loation_mc")->isListening(pg::events::tap));
    pressHint();
    EXPECT_TRUE(shown("panel_mc"));
    EXPECT_TRUE(shown("loation_mc.glow_mc"));
    // With the pointer off the button, the panel is gone again within three seconds.
    h.moveTo(1000, 740);
    h.ms(3000);
    EXPECT_FALSE(shown("panel_mc"));

    ASSERT_TRUE(tapPart("loation_mc"));
    EXPECT_FALSE(shown("loation_mc.glow_mc"));
    ASSERT_TRUE(tapPart("beachBoy_mc"));
    EXPECT_EQ(partClip("beachBoy_mc")->frameLabel(), "massageStart");
    EXPECT_EQ(partClip("panel_mc")->frameLabel(), "distract");
    EXPECT_TRUE(t->FillingSpeed);

    // Step 5: 16 more steps of 5 frames, whatever FillingSpeed says.
    ASSERT_TRUE(h.press(*boy()));
    // 79 frames give 15 steps and 4 frames over, so the meter stands at 30. One more frame makes
    // it 31, the second hold's goal, and the boy stops listening although he is still pressed.
    h.frames(79);
    EXPECT_FALSE(shown("thirdPopup_mc"));
    h.frames(1);
    EXPECT_EQ(t->barCount, frisktide::Tutorial::kSecondHold);
    EXPECT_TRUE(shown("thirdPopup_mc"));
    EXPECT_FALSE(boy()->isListening(pg::events::press));
    h.releaseAt(700, 150);

    ASSERT_TRUE(tapPart("thirdPopup_mc.ok_btn"));
    EXPECT_EQ(take(), Lines{"FKT - Finish Tutorial"});
    EXPECT_TRUE(shown("time_mc"));
    EXPECT_FALSE(partClip("beachBoy_mc")->playing());
    EXPECT_EQ(partClip("flirtBoy_mc")->frame(), 2);
    EXPECT_FALSE(shown("hint_mc"));
    ASSERT_TRUE(tapPart("time_mc.start_mc"));
    EXPECT_EQ(events.take(), Lines{"gameStart@slot"});
}

TEST_F(Tutor, SkipLeavesFromAnyStepOnce) {
    struct Case {
        const char* step;
        std::function<void(Tutor&)> reach;
    };
    // The last two cases return with the boy still pressed, so Skip is also tried in the middle of
    // a hold.
    const Case cases[] = {
        {"the card", [](Tutor&) {}},
        {"the first hold", [](Tutor& u) { u.tapPart("mainIns.skip_mc"); u.h.press(*u.glowBoy()); u.h.frames(20); }},
        {"the second hold", [](Tutor& u) { u.toSecondHold(); u.h.press(*u.boy()); u.h.frames(20); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Each case gets a new tutorial, since the one before has already been left.
        begin(true);
        ASSERT_TRUE(shown("skip_mc"));
        c.reach(*this);
        take();
        ASSERT_TRUE(tapPart("skip_mc"));
        EXPECT_EQ(take(), Lines{"FKT - Skip Tutorial"});
        EXPECT_EQ(events.take(), Lines{"gameStart@slot"});
        // The partial count depends on the case: 0 at the card, 20 / 5 = 4 in the first hold, and
        // 15 + 4 = 19 in the second. Whatever it is, 30 more frames must not raise it.
        const int steps = t->barCount;
        h.frames(30);
        EXPECT_EQ(t->barCount, steps) << "its inputs are gone";
        // A second tap may or may not find the button. What must not happen is that it lands and
        // raises gameStart again.
        EXPECT_FALSE(tapPart("skip_mc") && !events.seen().empty());
        EXPECT_EQ(events.take(), Lines{});
    }
}

}  // namespace
