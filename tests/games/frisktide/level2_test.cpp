// Level 2 on its own: the distraction chain with the character clips' task flags, the catch
// pause and the boyfriend clip's restore, and the lose paths.
#include "frisktide_fixture.hpp"

using fkt_test::Lines;

namespace {

struct Park : fkt_test::Fixture {
    std::shared_ptr<frisktide::Level2> l;
    pgtest::Recorder events;

    void SetUp() override { reset(); }
    void reset() {
        l = addAlone<frisktide::Level2>();
        events.clear();
        for (auto e : {"LevelWon", "LevelLoose", "pausebutton", "Hide Pause Btn"}) events.watch(*slot, e);
    }
    std::shared_ptr<pg::Clip> task() { return partClip("girlFriend_mc"); }
    std::shared_ptr<pg::Clip> boyfriend() { return partClip("boyFriend_mc"); }
    bool hold() { return h.press(*part("flirtBoy_mc")); }
    void release() { h.releaseAt(700, 150); }
    bool armed(const std::string& path) {
        auto n = part(path);
        return n && n->isListening(pg::events::tap) && n->handCursor();
    }
    bool boyArmed() { return part("flirtBoy_mc")->isListening(pg::events::press); }
    int framesUntil(const std::function<bool()>& done, int limit = 1200) {
        for (int i = 1; i <= limit; ++i) {
            h.frames(1);
            if (done()) return i;
        }
        return -1;
    }
    int untilArmed(const std::string& path) { return framesUntil([this, path] { return armed(path); }); }
    void startPlay() {
        ASSERT_TRUE(tapPart("hint_mc"));
        h.moveTo(1000, 740);
    }
    std::string panel() { return partClip("panel_mc")->frameLabel(); }
    std::vector<int> flags() { return {l->pocketBone, l->flowerHand, l->bikehalt, l->oilDrop}; }
    // A catch, a couple of frames after the last tap (a figure a tap brings in closes the
    // watching window on its frame 2).
    void caughtNow() {
        h.frames(2);
        l->canKiss = false;
        ASSERT_TRUE(hold());
        h.frames(1);
        ASSERT_TRUE(l->inCatchPause());
    }
    // Steps of the chain by their taps, each once its target is armed.
    void tapWhenArmed(const std::string& path) {
        ASSERT_GE(untilArmed(path), 0) << path;
        ASSERT_TRUE(tapPart(path)) << path;
    }
    // The chain's taps in turn; the bike boy once the task clip has come to rest at "flowerHand"
    // (he is armed a little earlier, at "withFlower").
    void walkChain(const std::vector<std::string>& taps) {
        for (const auto& t : taps) {
            if (t == "bikeBoy_mc") framesUntil([this] { return task()->frameLabel() == "flowerHand"; });
            tapWhenArmed(t);
        }
    }
};

const std::vector<std::string> kToBikeBoy = {"bone_mc", "boyFriend_mc.pocket_mc", "dog_mc.leash_mc", "boyFriend_mc",
                                             "flowers_mc", "bikeBoy_mc"};

TEST_F(Park, TheChainGoesRoundWithItsFlagsAndPanel) {
    startPlay();
    EXPECT_EQ(panel(), "bone");
    tapWhenArmed("bone_mc");
    tapWhenArmed("boyFriend_mc.pocket_mc");
    EXPECT_EQ(l->girlCounter, 1);
    EXPECT_FALSE(boyfriend()->visible());
    EXPECT_TRUE(task()->visible());
    EXPECT_EQ(task()->frameLabel(), "collectBone");
    h.frames(15);
    EXPECT_FALSE(boyArmed()) << "the heroine's frame 242 disarmed the flirt boy";

    ASSERT_GT(untilArmed("dog_mc.leash_mc"), 0);
    EXPECT_EQ(task()->frame(), 301);
    EXPECT_TRUE(boyArmed()) << "... and her frame 301 armed him again";
    EXPECT_EQ(flags(), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_FALSE(part("bone_mc")->visible());

    ASSERT_TRUE(tapPart("dog_mc.leash_mc"));
    EXPECT_EQ(panel(), "flowers");
    EXPECT_TRUE(l->FillingSpeed);
    EXPECT_FALSE(part("dog_mc")->visible());
    ASSERT_TRUE(hold());
    h.frames(100);
    EXPECT_EQ(l->barCount, 25) << "the dog stretch fills fast";
    release();

    tapWhenArmed("boyFriend_mc");
    EXPECT_EQ(panel(), "bike");
    EXPECT_TRUE(boyfriend()->visible());
    tapWhenArmed("flowers_mc");
    EXPECT_EQ(panel(), "barTable");
    EXPECT_EQ(l->girlCounter, 3);

    ASSERT_GT(framesUntil([this] { return task()->frameLabel() == "flowerHand"; }), 0);
    EXPECT_TRUE(l->withFlower);
    EXPECT_TRUE(armed("bikeBoy_mc"));
    EXPECT_EQ(flags(), (std::vector<int>{2, 1, 0, 0}));
    tapWhenArmed("bikeBoy_mc");
    EXPECT_FALSE(part("bikeBoy_mc")->visible());

    tapWhenArmed("can_mc");
    EXPECT_EQ(flags(), (std::vector<int>{2, 2, 1, 0}));
    EXPECT_TRUE(part("bike_mc")->visible());
    tapWhenArmed("bike_mc");
    EXPECT_EQ(flags(), (std::vector<int>{2, 2, 2, 1}));
    EXPECT_EQ(panel(), "boyClick");
    EXPECT_EQ(l->girlCounter, 6);
    EXPECT_TRUE(boyArmed());

    h.frames(90);
    EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0, 0})) << "all 0 once the ride is under way";
    ASSERT_GT(untilArmed("bone_mc"), 0) << "after the ride the chain starts again at once";
    EXPECT_EQ(panel(), "bone");
    EXPECT_EQ(l->girlCounter, 0);
    for (auto p : {"dog_mc", "bikeBoy_mc", "can_mc", "bone_mc", "boyFriend_mc"}) EXPECT_TRUE(part(p)->visible()) << p;
    EXPECT_FALSE(l->withFlower);
}

// What the end of a catch pause does in each step of the chain, after the first catch or a
// later one: the chain goes on from the step (a catch during the bike ride starts it again from
// the bone), and the boyfriend stands at his first frame with his figure's cycle started afresh.
TEST_F(Park, TheEndOfACatchPauseResumesTheChain) {
    struct Case {
        int step, catches;
        std::vector<std::string> taps;
        std::string panel;
        const char* armedAfter;
        int stepAfter;
    };
    const Case cases[] = {
        {0, 1, {}, "bone", "bone_mc", 0},
        {0, 2, {}, "bone", "bone_mc", 0},
        {2, 1, {"bone_mc", "boyFriend_mc.pocket_mc", "dog_mc.leash_mc"}, "bike", "boyFriend_mc", 2},
        {3, 1, {"bone_mc", "boyFriend_mc.pocket_mc", "dog_mc.leash_mc", "boyFriend_mc", "flowers_mc"}, "topClick", "bikeBoy_mc", 3},
        {6, 1, fkt_test::operator+(kToBikeBoy, {"can_mc", "bike_mc"}), "bone", "bone_mc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " after catch " + std::to_string(c.catches));
        reset();
        startPlay();
        for (int i = 1; i < c.catches; ++i) {
            caughtNow();
            ASSERT_GT(framesUntil([this] { return !l->inCatchPause(); }), 0);
        }
        walkChain(c.taps);
        ASSERT_EQ(l->girlCounter, c.step);
        caughtNow();
        EXPECT_TRUE(boyfriend()->visible());
        EXPECT_FALSE(task()->visible());
        EXPECT_EQ(boyfriend()->label(), "angry");
        EXPECT_FALSE(boyArmed());
        ASSERT_GT(framesUntil([this] { return !l->inCatchPause(); }), 0);
        EXPECT_EQ(panel(), c.panel);
        EXPECT_TRUE(armed(c.armedAfter));
        EXPECT_TRUE(boyArmed());
        EXPECT_TRUE(l->canKiss);
        EXPECT_FALSE(l->TrueFalse);
        EXPECT_EQ(l->girlCounter, c.stepAfter);
        EXPECT_EQ(boyfriend()->frame(), 1);
        EXPECT_FALSE(boyfriend()->playing());
        auto figure = partClip("boyFriend_mc.boy");
        EXPECT_TRUE(figure->playing());
        EXPECT_EQ(figure->frame(), 2);
    }
}

TEST_F(Park, ACatchAtAWaitPoseIsRestoredBy34FramesLater) {
    startPlay();
    tapWhenArmed("bone_mc");
    tapWhenArmed("boyFriend_mc.pocket_mc");
    ASSERT_GT(untilArmed("dog_mc.leash_mc"), 0);
    caughtNow();
    h.frames(33);
    EXPECT_TRUE(boyfriend()->visible());
    EXPECT_FALSE(boyArmed());
    h.frames(1);
    EXPECT_FALSE(boyfriend()->visible());
    EXPECT_TRUE(task()->visible());
    EXPECT_EQ(task()->frameLabel(), "pocketBone");
    EXPECT_TRUE(boyArmed());
    EXPECT_TRUE(armed("dog_mc.leash_mc")) << "the chain waits where it was";
    EXPECT_TRUE(l->TrueFalse) << "until a catch pause ends in step 0, 2, 3 or 6";
}

// The bike-sit and can-drop stretches are shorter than the boyfriend's angry stretch, so the
// hidden task clip reaches the next wait pose first. Were it still on its way (here: held), his
// restore would bring back an earlier pose with the tapped target gone: the target then comes
// back armed at its own wait pose, so the chain goes on.
TEST_F(Park, ARestoreToAnEarlierPoseBringsTheTappedTargetBack) {
    struct Case {
        std::vector<std::string> taps;
        const char* pose;
        const char* back;
        int step;
    };
    const Case cases[] = {
        {kToBikeBoy, "flowerHand", "bikeBoy_mc", 3},
        {fkt_test::operator+(kToBikeBoy, {"can_mc"}), "bikehalt", "can_mc", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back);
        reset();
        startPlay();
        walkChain(c.taps);
        caughtNow();
        task()->stop();
        h.frames(34);
        EXPECT_EQ(task()->frameLabel(), c.pose);
        EXPECT_TRUE(part(c.back)->visible());
        EXPECT_TRUE(armed(c.back));
        EXPECT_EQ(l->girlCounter, c.step);
        tapWhenArmed(c.back);
        EXPECT_EQ(l->girlCounter, c.step + 1);
        ASSERT_GE(untilArmed(c.step == 3 ? "can_mc" : "bike_mc"), 0) << "the chain goes on";
    }
}

TEST_F(Park, TheThirdCatchLosesAfterTheCatchPauseAndTwoSeconds) {
    startPlay();
    for (int i = 0; i < 2; ++i) {
        caughtNow();
        ASSERT_GT(framesUntil([this] { return !l->inCatchPause(); }), 0);
    }
    EXPECT_EQ(partClip("_heart.heart_meter_2")->frame(), 2);
    caughtNow();
    EXPECT_EQ(events.take(), Lines{"pausebutton@slot"});
    EXPECT_FALSE(countdownRuns());
    EXPECT_FALSE(part("lose_pop_mc")->visible());
    EXPECT_FALSE(armed("bone_mc")) << "the inputs are cleared";
    ASSERT_GT(framesUntil([this] { return !l->inCatchPause(); }), 0);
    EXPECT_TRUE(part("lose_pop_mc")->visible());
    h.ms(1999);
    EXPECT_EQ(events.take(), Lines{});
    h.ms(1);
    EXPECT_EQ(events.take(), Lines{"LevelLoose@slot"});
    EXPECT_EQ(l->getIncompleteCause(), 2u);
    EXPECT_EQ(l->getStars(), 1);
}

TEST_F(Park, TimeOverDuringACatchPauseLosesByTime) {
    startPlay();
    h.ms(119000);
    caughtNow();
    h.ms(1000);
    EXPECT_EQ(events.take(), Lines{"Hide Pause Btn@slot"});
    EXPECT_FALSE(l->inCatchPause()) << "its end is no longer awaited";
    h.ms(2000);
    EXPECT_EQ(events.take(), Lines{"LevelLoose@slot"});
    EXPECT_EQ(l->getIncompleteCause(), 1u);
}

TEST_F(Park, AWinAfterTwoCatchesGivesOneStar) {
    startPlay();
    for (int i = 0; i < 2; ++i) {
        caughtNow();
        ASSERT_GT(framesUntil([this] { return !l->inCatchPause(); }), 0);
    }
    l->barCount = 99;
    l->canKiss = true;
    ASSERT_TRUE(hold());
    h.frames(22);
    EXPECT_EQ(events.take(), Lines{"LevelWon@slot"});
    EXPECT_EQ(l->getStars(), 1);
    EXPECT_FALSE(countdownRuns());
    EXPECT_EQ(partClip("flirtBoy_mc")->frame(), 1);
}

TEST_F(Park, PauseAndResumeFollowTheCharactersPoses) {
    startPlay();
    tapWhenArmed("bone_mc");
    tapWhenArmed("boyFriend_mc.pocket_mc");
    tapWhenArmed("dog_mc.leash_mc");
    h.frames(50);   // past the task clip's frame 342, where it stopped its figure
    auto figure = partClip("girlFriend_mc.boy");
    ASSERT_FALSE(figure->playing());
    ASSERT_EQ(figure->frame(), 99);
    l->pauseGame();
    EXPECT_FALSE(task()->playing());
    EXPECT_FALSE(countdownRuns());
    l->resumeGame();
    EXPECT_TRUE(countdownRuns());
    EXPECT_TRUE(task()->playing());
    EXPECT_TRUE(figure->playing()) << "resume plays the task figure even where it stood stopped";
    h.frames(55);
    EXPECT_TRUE(l->canKiss);
    h.frames(1);
    EXPECT_FALSE(l->canKiss) << "its frame 155 opens a watching window";
}

}  // namespace
