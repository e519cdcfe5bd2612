/*
 * Plays the tutorial in process, from the first drag to the photos, and checks marks, counters,
 * hints, log lines and the stored skip key. The helpers build on each other: firstDrag() brings
 * the scene to "part3", and unlock() then holds the viewfinder over the marker until the shutter
 * works, after which photos can be taken. Whether a photo is good depends on both the aim and the
 * moment in the scene's animation. Skip is offered only once the tutorial has been finished, so
 * the tests that tap it call rememberTutorial() before the game starts.
 */
#include "snoopwell_fixture.hpp"

using sw_test::Lines;

namespace {

struct Tutorial : sw_test::Fixture {
    // A clip that does not exist counts as hidden, so a mistyped path would satisfy an
    // EXPECT_FALSE.
    bool shown(const std::string& path) {
        auto n = find("game_mc." + path);
        return n && n->visible();
    }
    // The first drag: the scene moves on to "part3" and the animation with the target starts.
    void firstDrag() {
        drag(40, 0);
        // A failed ASSERT leaves only this helper; the calling test runs on with the scene in the
        // wrong part.
        ASSERT_EQ(game().holder()->label(), "part3");
    }
    // Holds the viewfinder with its window over the marker until the shutter works.
    void unlock() {
        runTo(75);
        ASSERT_TRUE(game().collisionIsTrue);
        auto vf = game().viewfinder();
        pg::Point p = game().toGame(*game().target());
        // The window's aiming point lies (100, 73.5) from the viewfinder's origin. With the marker
        // at (400, 300) the viewfinder has to go to (300, 226.5). The last argument keeps the
        // pointer down, because the frame that follows must find the viewfinder still held.
        drag(p.x - 100 - vf->x(), p.y - 73.5 - vf->y(), false);
        h.frames(1);
        // Releasing at the pointer's present place adds no further movement.
        h.releaseAt(h.stage().pointer().x, h.stage().pointer().y);
        ASSERT_FALSE(game().collisionIsTrue);
    }
    // The skip key as written to the disk.
    std::optional<bool> storedSkip() {
        // An absent store or key gives nullopt, which keeps "not written" apart from a stored
        // false.
        auto j = onDisk(snoopwell::GameMc::kTutorialStore);
        if (!j.is_object() || !j.contains("skip")) return std::nullopt;
        return j["skip"].get<bool>();
    }
    int photos() { return game().testCounter; }
};

TEST_F(Tutorial, TwoGoodPhotosFinishItAndOpenTheCaseSelect) {
    startGame();
    toTutorial();
    EXPECT_EQ(take(), (Lines{"SW - Start game", "> SHOWTOPBANNER", "> HIDEBANNER", "SW - Start Tutorial"}));
    EXPECT_EQ(playing(), std::vector<std::string>{"Level_1"});
    EXPECT_FALSE(shown("skip_mc")) << "no Skip before the tutorial was finished once";
    pg::Point shutter = game().shutter()->toStage({0, 0});
    h.pressAt(shutter.x, shutter.y);
    h.releaseAt(shutter.x, shutter.y);
    EXPECT_EQ(photos(), 0) << "the shutter is locked: the press is the viewfinder's";
    firstDrag();
    EXPECT_FALSE(shown("inter1"));
    unlock();
    EXPECT_FALSE(shown("inter2"));
    EXPECT_TRUE(shown("tap_mc"));
    aim();
    ASSERT_TRUE(shoot());
    EXPECT_EQ(game().correctCounter, 1);
    // The mark clips use frame 1 for an empty slot, 2 for a good photo and 3 for a bad one.
    EXPECT_EQ(mark("photo1_mc"), 2);
    EXPECT_TRUE(clip("game_mc.miss_mc")->playing());
    h.frames(70);
    EXPECT_EQ(game().sceneAnimation()->label(), "2nd") << "the feedback clip lets the animation go on";
    runTo(231);
    EXPECT_TRUE(game().marker()->visible());
    // Somewhat off centre still counts as good, whereas the tests for a bad aim use 60 to the
    // side.
    aim(10, -20);
    ASSERT_TRUE(shoot());
    EXPECT_EQ(game().correctCounter, 2);
    EXPECT_EQ(mark("photo2_mc"), 2);
    // take() also empties the log, so the next call shows just what the following frame adds.
    take();
    h.frames(1);
    EXPECT_EQ(take(), Lines{"SW - Finish Tutorial"});
    EXPECT_EQ(storedSkip(), true) << "flushed before the ready clip ends";
    EXPECT_FALSE(game().viewfinder()->visible());
    EXPECT_FALSE(root().customLevelSelect);
    // Together with the single frame above this makes 75 frames, and only then does the case
    // select open.
    h.frames(74);
    EXPECT_TRUE(root().customLevelSelect);
    EXPECT_EQ(take(), (Lines{"> HIDEYOYO", "> SHOWTOPBANNER"}));
    EXPECT_EQ(playing(), std::vector<std::string>{});

    // A fresh start has to find the skip key on the disk, not in what the first game left in
    // memory.
    drop();
    startGame();
    toTutorial();
    EXPECT_TRUE(shown("skip_mc")) << "a later visit offers Skip";
}

// The very first drag may take the viewfinder anywhere; from "part3" on it is put back inside
// at once.
TEST_F(Tutorial, TheBoundsHoldOnlyOnceTheFirstDragIsOver) {
    startGame();
    toTutorial();
    auto vf = game().viewfinder();
    // Drags by the difference, so the viewfinder lands on exactly (820, 540). The pointer stays
    // down for ten frames to show that nothing pulls it back meanwhile.
    drag(820 - vf->x(), 540 - vf->y(), false);
    h.frames(10);
    EXPECT_EQ(vf->x(), 820);
    EXPECT_EQ(vf->y(), 540);
    h.releaseAt(h.stage().pointer().x, h.stage().pointer().y);
    ASSERT_EQ(game().holder()->label(), "part3");
    h.frames(1);
    // One frame in "part3" is enough to bring 820 down to 750 and 540 down to 480.
    EXPECT_EQ(vf->x(), 750);
    EXPECT_EQ(vf->y(), 480);
}

TEST_F(Tutorial, TheViewfinderIsReachedThroughTheHintsOverIt) {
    startGame();
    toTutorial();
    firstDrag();
    unlock();
    ASSERT_TRUE(shown("tap_mc"));
    auto vf = game().viewfinder();
    vf->setPosition(560, 199);   // its body under the tap hint at (520, 187)
    // 199 + 60 = 259, so the press went through the hint and moved the viewfinder.
    drag(0, 60);
    EXPECT_EQ(vf->y(), 259);
}

TEST_F(Tutorial, ABadPhotoIsTakenBackByTheTryAgainPopup) {
    startGame();
    toTutorial();
    firstDrag();
    unlock();
    aim(60, 0);
    ASSERT_TRUE(shoot());
    EXPECT_EQ(mark("photo1_mc"), 3);
    EXPECT_TRUE(clip("game_mc.inter3")->playing());
    EXPECT_FALSE(shown("tap_mc"));
    // The result is left unchecked; what counts is that the number of photos stays at 1.
    shoot();
    EXPECT_EQ(photos(), 1) << "no photos while the popup plays";
    // 72 frames and then one more pin down the exact frame on which the photo is forgotten.
    h.frames(72);
    EXPECT_EQ(photos(), 1);
    h.frames(1);
    EXPECT_EQ(photos(), 0) << "the popup's frame 75 forgets the bad photo";
    EXPECT_EQ(mark("photo1_mc"), 1);
    EXPECT_EQ(clip("game_mc.photo1_mc.MC")->childCount(), 0u);
    aim();
    ASSERT_TRUE(shoot());
    EXPECT_EQ(mark("photo1_mc"), 2) << "the next photo goes into the same slot";
    EXPECT_EQ(game().correctCounter, 1);
}

TEST_F(Tutorial, APhotoBetweenTheWindowsIsBad) {
    startGame();
    toTutorial();
    firstDrag();
    unlock();
    aim();
    shoot();
    ASSERT_EQ(game().correctCounter, 1);
    h.frames(75);
    // The aim below is as exact as the first one. What makes the photo bad is the time: the second
    // window opens at frame 231.
    ASSERT_LT(game().sceneAnimation()->frame(), 231);
    aim();
    ASSERT_TRUE(shoot());
    EXPECT_EQ(mark("photo2_mc"), 3);
    EXPECT_TRUE(clip("game_mc.inter3")->playing());
}

TEST_F(Tutorial, SkipLeadsToTheCaseSelectAtOnceAndWritesNothing) {
    rememberTutorial();
    auto before = storedSkip();
    startGame();
    toTutorial();
    take();
    ASSERT_TRUE(tap("game_mc.skip_mc"));
    EXPECT_EQ(take(), (Lines{"SW - Skip Tutorial", "> HIDEYOYO", "> SHOWTOPBANNER", "> SHOWTOPBANNER"}));
    EXPECT_TRUE(root().customLevelSelect);
    EXPECT_EQ(screen(), "interactive") << "the tutorial stays under the case select";
    EXPECT_EQ(playing(), std::vector<std::string>{});
    // Compared with the value read before the start, so that any write by Skip would show.
    EXPECT_EQ(storedSkip(), before);
}

TEST_F(Tutorial, SkipDuringTheTryAgainPopupLeavesTheShutterDead) {
    rememberTutorial();
    startGame();
    toTutorial();
    firstDrag();
    unlock();
    aim(60, 0);
    shoot();
    ASSERT_TRUE(clip("game_mc.inter3")->playing());
    ASSERT_TRUE(tap("game_mc.skip_mc"));
    // Long enough to outlast the popup, whose frame 75 would otherwise take the bad photo back.
    // The counter is read after that, so just the tap below could change it.
    h.frames(80);
    auto counter = photos();
    game().shutter()->emit(pg::events::tap, true);   // behind the case select, out of the pointer's reach
    EXPECT_EQ(photos(), counter);
    EXPECT_EQ(mark("photo2_mc"), 1);
}

}  // namespace
