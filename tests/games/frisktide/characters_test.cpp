// The character clips' own frame steps: watching windows, loops, the task flags and the
// boyfriend's restore after a catch, checked against the worked numbers of their design.
#include "frisktide_fixture.hpp"

namespace {

using Flips = std::vector<std::pair<int, bool>>;   // (tick, new value of canKiss)

struct Characters : fkt_test::Fixture {
    // The ticks at which the level's watching flag changes over the next `ticks` frames.
    Flips watch(frisktide::MainLevel& l, int ticks, int from = 1) {
        Flips out;
        bool last = l.canKiss;
        for (int t = 1; t <= ticks; ++t) {
            h.frames(1);
            if (t >= from && l.canKiss != last) out.push_back({t, l.canKiss});
            last = l.canKiss;
        }
        return out;
    }
};

TEST_F(Characters, LevelOnesBoyfriendLooks96OfEvery228Frames) {
    auto l = addAlone<frisktide::Level1>();
    ASSERT_TRUE(tapPart("hint_mc"));
    h.moveTo(1000, 740);
    EXPECT_EQ(watch(*l, 700), (Flips{{133, false}, {229, true}, {361, false}, {457, true}, {589, false}, {685, true}}));
    EXPECT_EQ(partClip("beachBoy_mc")->frame(), 2 + (700 - 685));
}

// The standing figure, played from its frame 2 at the first hint press, watches on its frames
// 91-234 and 334-429 of a 428-frame cycle; the heroine's frame 2, on every pass of her
// 169-frame idle loop, closes whatever window is open.
TEST_F(Characters, LevelTwosStandingFigureAndTheHeroinesIdleLoop) {
    auto l = addAlone<frisktide::Level2>();
    ASSERT_TRUE(tapPart("hint_mc"));
    h.moveTo(1000, 740);
    const int ticks = 900;
    Flips expected;
    bool flag = true;
    for (int t = 1; t <= ticks; ++t) {
        bool next = flag;
        if (t % 169 == 1) next = true;   // the heroine's frame 2
        int f = 2 + t % 428;              // the figure's frame
        if (f == 91 || f == 334) next = false;
        if (f == 235 || f == 2) next = true;
        if (next != flag) expected.push_back({t, next});
        flag = next;
    }
    EXPECT_EQ(watch(*l, ticks), expected);
    EXPECT_EQ(expected.front(), (std::pair<int, bool>{89, false}));
}

TEST_F(Characters, LevelTwosTaskFigureWatches120OfEvery273Frames) {
    auto l = addAlone<frisktide::Level2>();
    ASSERT_TRUE(tapPart("hint_mc"));
    ASSERT_TRUE(tapPart("bone_mc"));
    ASSERT_TRUE(tapPart("boyFriend_mc.pocket_mc"));   // the task clip shows its figure from frame 1
    l->canKiss = true;
    EXPECT_EQ(watch(*l, 600, 2), (Flips{{154, false}, {274, true}, {427, false}, {547, true}}));
}

// 34 frames after a catch the boyfriend clip reaches its frame 36 and brings back the wait pose
// of the first task flag at 1.
TEST_F(Characters, TheBoyfriendRestoresTheFirstWaitPoseAFlagNames) {
    struct Case {
        std::vector<int> flags;
        const char* pose;    // "" for none: back to his standing frame
        bool heroineAtPose;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, "pocketBone", false},
        {{2, 1, 0, 0}, "flowerHand", true},
        {{2, 2, 1, 0}, "bikehalt", true},
        {{2, 2, 2, 1}, "oilDrop", true},
        {{0, 0, 0, 0}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pose);
        auto l = addAlone<frisktide::Level2>();
        ASSERT_TRUE(tapPart("hint_mc"));
        h.frames(2);
        l->pocketBone = c.flags[0];
        l->flowerHand = c.flags[1];
        l->bikehalt = c.flags[2];
        l->oilDrop = c.flags[3];
        part("fullbike")->setVisible(true);
        l->canKiss = false;
        ASSERT_TRUE(h.press(*part("flirtBoy_mc")));
        h.frames(1);
        auto boyfriend = partClip("boyFriend_mc");
        ASSERT_EQ(boyfriend->label(), "angry");
        h.frames(33);
        EXPECT_TRUE(boyfriend->visible());
        h.frames(1);
        auto task = partClip("girlFriend_mc");
        auto heroine = partClip("girl_mc");
        if (*c.pose) {
            EXPECT_FALSE(boyfriend->visible());
            EXPECT_TRUE(task->visible());
            EXPECT_EQ(task->frameLabel(), c.pose);
            EXPECT_FALSE(task->playing());
            EXPECT_EQ(heroine->frameLabel(), c.heroineAtPose ? c.pose : "pivrel");
            EXPECT_TRUE(part("flirtBoy_mc")->isListening(pg::events::press)) << "the flirt boy is armed";
            EXPECT_EQ(part("fullbike")->visible(), std::string(c.pose) == "pocketBone" || std::string(c.pose) == "flowerHand");
            EXPECT_EQ(l->flowerHand, std::string(c.pose) == "flowerHand" ? 1 : c.flags[1]) << "the pose's own step runs again";
        } else {
            EXPECT_EQ(boyfriend->frame(), 1);
            EXPECT_FALSE(boyfriend->playing());
            EXPECT_EQ(partClip("boyFriend_mc.boy")->frame(), 2) << "a new standing figure from its frame 2";
            EXPECT_TRUE(partClip("boyFriend_mc.boy")->playing());
        }
    }
}

TEST_F(Characters, ReleasingTheFlirtBoyEndsAWindowOneFrameLaterAndRestartsHisEyes) {
    auto l = addAlone<frisktide::Level2>();
    ASSERT_TRUE(tapPart("hint_mc"));
    h.moveTo(1000, 740);
    h.frames(100);
    ASSERT_FALSE(l->canKiss) << "the standing figure looks";
    auto boy = part("flirtBoy_mc");
    ASSERT_TRUE(h.tap(*boy));   // pressed and released between two frames: nothing is caught
    EXPECT_EQ(partClip("girl_mc")->frame(), 1);
    h.frames(1);
    EXPECT_TRUE(l->canKiss) << "the heroine's frame 2 closes the window";
    EXPECT_EQ(l->forlevelose, 0);

    ASSERT_TRUE(h.press(*boy));
    auto eyes = partClip("flirtBoy_mc.head.eyes");
    EXPECT_EQ(eyes->frame(), 110);
    h.frames(43);
    EXPECT_EQ(eyes->frame(), 153 - 150) << "the eyes loop on";
    h.frames(1);
    EXPECT_EQ(partClip("flirtBoy_mc")->frame(), 216);
    EXPECT_EQ(eyes->frame(), 111) << "every pass of the flirt loop restarts them (and this frame plays them on)";
}

TEST_F(Characters, TheTutorialsBoyfriendLoopsAndNeverWatches) {
    auto t = addAlone<frisktide::Tutorial>();
    auto bf = partClip("beachBoy_mc");
    struct Case {
        const char* from;
        int frames;
        int at;
        bool playing;
    };
    const Case cases[] = {
        {"startExcel", 208, 210, false},
        {"startExcel", 300, 210, false},
        {"towardGirl", 48, 211, true},   // 211-258: frame 259 shows 211
        {"moveMassage", 126, 300, true}, // 300-425: frame 426 shows 300
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        bf->playFrom(c.from);
        t->canKiss = true;
        h.frames(c.frames);
        EXPECT_EQ(bf->frame(), c.at);
        EXPECT_EQ(bf->playing(), c.playing);
        EXPECT_TRUE(t->canKiss);
    }
}

}  // namespace
