// The camera level: dragging within the limits, photos scored against the scene's target and
// captured without it, thumbnails in the strip, the countdown, and the end of a level.

#include "cupidcam_fixture.hpp"
#include "level/camera_rules.hpp"
#include "level/photo_strip.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"

namespace {

using ccr_test::Lines;

// Plays single levels and checks what each photo does to the score, the strip and the verdict. A
// test enters through play(), which skips the popups, then places the camera relative to the
// target and takes photos. Points and counters change at once, but the thumbnail and its mark need
// at least one more frame, so tests run frames before they look at the strip. A level ends after
// its fourth photo or when the scene runs out, and the root's label then tells whether it was won.
class CupidcamLevel : public ccr_test::Game {
protected:
    // Level n started normally (the level-1 tutorial and level-3 instructions already seen).
    void play(int n) {
        toLevelSelect(true);
        // This must come after toLevelSelect(), because a new load leaves both flags true, and
        // before openLevel(), because a level entered with them set opens on its popup.
        cupidcam::DocumentClass_CC7::tutorialPlayed1 = cupidcam::DocumentClass_CC7::tutorialPlayed2 = false;
        openLevel(n);
        take();
    }
    std::string timeText() { return level()->get<pg::TextBox>("time_txt")->text(); }
    // The reference does not keep the strip alive. It holds only while this level stays in the
    // tree, so call it again after a restart.
    cupidcam::tumbMainHolder_169& strip() { return *level()->get<cupidcam::tumbMainHolder_169>("tumbMainHolder"); }
    // Slots count from 1, while thumbnails count from 0. Frame 1 is an empty slot, 2 the pass mark
    // and 3 the fail mark.
    int mark(int slot) { return lvl("tumbMainHolder.result_box" + std::to_string(slot))->frame(); }
};

namespace {
// The nodes under `n`, in the order they are drawn.
void paintOrder(const pg::Node& n, std::vector<const pg::Node*>& out) {
    // The node goes in before its children, and the children in list order, so a later position in
    // `out` means drawn on top.
    out.push_back(&n);
    // The cast is there only to reach asContainer(); the walk changes nothing in the tree.
    if (auto* c = const_cast<pg::Node&>(n).asContainer())
        for (auto& kid : c->children()) paintOrder(*kid, out);
}
// Climbs the parents from `n`. A node counts as within itself, so the ancestor's own position is
// included.
bool within(const pg::Node* n, const pg::Node& ancestor) {
    for (; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}
}  // namespace

TEST_F(CupidcamLevel, TheCameraIsDrawnOverEverythingInTheScene) {
    for (int n = 1; n <= 4; ++n) {
        play(n);
        // Looks at each level at its start and after 150 and 300 frames, since the timeline can
        // change what is on stage as it plays.
        for (int step = 0; step < 3; ++step, h.frames(150)) {
            auto scene = level()->child("bg_mc");
            auto camera = level()->child("obj1_mc");
            ASSERT_TRUE(scene && camera) << n;
            std::vector<const pg::Node*> order;
            paintOrder(*level(), order);
            // The camera's start value is past the end, so the first camera node found always
            // lowers it. Comparing the scene's last node with the camera's first one fails on any
            // overlap: a scene ending at 9 and a camera starting at 10 pass, while one scene node
            // at 11 does not.
            std::size_t lastOfScene = 0, firstOfCamera = order.size();
            for (std::size_t i = 0; i < order.size(); ++i) {
                if (within(order[i], *scene)) lastOfScene = i;
                if (within(order[i], *camera)) firstOfCamera = std::min(firstOfCamera, i);
            }
            EXPECT_LT(lastOfScene, firstOfCamera) << "level " << n << ", frame " << scene->asClip()->frame();
        }
    }
}

TEST_F(CupidcamLevel, PlayStartsAtOnceWithTheCountdownThatEndsNothing) {
    play(2);
    EXPECT_EQ(popupFrame(), lvl("start_popup")->frameOfLabel("blank"));
    EXPECT_EQ(lvl("obj1_mc.hold_btn")->frame(), cupidcam::LevelMC_14::kHandleRest);
    EXPECT_TRUE(kit::GameObj_CC7::tutorialPlayed);
    EXPECT_EQ(timeText(), "1:30");
    h.ms(1000);
    EXPECT_EQ(timeText(), "1:29");
    // 31 seconds have now passed, about 744 frames at 24 a second, so the scene is still running.
    // The 8 seconds below bring it to about 936, past its 828 frames, while the clock still has
    // time left.
    h.ms(30000);
    EXPECT_EQ(timeText(), "0:59");
    EXPECT_TRUE(scene()->playing());
    // The scene (828 frames) ends the level long before the countdown would.
    h.ms(8000);
    EXPECT_EQ(root->label(), "game_over");
}

TEST_F(CupidcamLevel, TouchingALimitEndsTheDragUntilTheHandleIsPressedAgain) {
    play(2);
    auto handle = level()->child("obj1_mc.hold_btn");
    ASSERT_TRUE(h.press(*handle));
    // The pointer's place at the press, from which the moves are measured. The camera starts at
    // (700, 420), so 500 to the left gives x 200, and 650 would give x 50, which is held at the
    // limit of 111.
    pg::Point grab = h.stage().pointer();
    h.moveTo(grab.x - 500, grab.y);
    EXPECT_EQ(cameraAt(), (pg::Point{200, 420})) << "the camera keeps its grab offset";
    h.moveTo(grab.x - 650, grab.y);
    EXPECT_EQ(cameraAt(), (pg::Point{111, 420}));
    // This place would be well inside the limits, so a camera that stays put shows that the drag
    // itself has ended.
    h.moveTo(grab.x - 550, grab.y - 100);
    EXPECT_EQ(cameraAt(), (pg::Point{111, 420})) << "the camera no longer follows";
    h.releaseAt(grab.x - 550, grab.y - 100);
    // A new press takes hold again. The next two drags then overshoot the bottom and the top, and
    // only the y value is corrected.
    ASSERT_TRUE(drag({500, 300}));
    EXPECT_EQ(cameraAt(), (pg::Point{500, 300}));
    ASSERT_TRUE(drag({500, 600}));
    EXPECT_EQ(cameraAt(), (pg::Point{500, 587}));
    ASSERT_TRUE(drag({800, 10}));
    EXPECT_EQ(cameraAt(), (pg::Point{800, 70}));
}

TEST_F(CupidcamLevel, APointerLeavingTheStageTakesTheCameraNowhere) {
    play(2);
    auto handle = level()->child("obj1_mc.hold_btn");
    ASSERT_TRUE(h.press(*handle));
    pg::Point grab = h.stage().pointer();
    h.moveTo(grab.x + 100, grab.y);
    h.moveTo(1400, grab.y);   // beyond the stage's right edge: no pointer move reaches the stage
    EXPECT_EQ(cameraAt(), (pg::Point{800, 420}));
    h.releaseAt(1400, grab.y);
    // Back over the stage without a press. If the release outside had been missed, the camera
    // would follow the pointer here.
    h.moveTo(grab.x, grab.y);
    EXPECT_EQ(cameraAt(), (pg::Point{800, 420})) << "the release let go of it";
}

TEST_F(CupidcamLevel, PhotosScoreByTheOffsetAndAddUpInTheRootScore) {
    play(4);
    EXPECT_EQ(snapAt(0, 0), 1000);
    EXPECT_EQ(level()->correctSnap, 1);
    // The photographed target has moved away: the same place scores nothing now.
    snap();
    EXPECT_EQ(level()->curSnapScore, 0);
    // The next photo needs a target that has not been used, so the scene runs on until it shows
    // one.
    ASSERT_TRUE(waitForTarget());
    EXPECT_EQ(snapAt(30, 0), 700);
    // 1000 + 0 + 700. The photo of nothing adds no points but still uses up one of the four, hence
    // snapNo 3 with correctSnap 2.
    EXPECT_EQ(root->score, 1700);
    EXPECT_EQ(level()->snapNo, 3);
    EXPECT_EQ(level()->correctSnap, 2);
    h.frames(1);
    EXPECT_EQ(lvl("photo_progress.level")->frame(), 3);
    EXPECT_EQ(lvl("bg_mc.progress_meter")->frame(), 3);
}

TEST_F(CupidcamLevel, TheStripMarksTwoHundredAsPassButOnlyAboveCountsAsGood) {
    play(2);
    struct Case {
        double dx, dy;
        int points, mark, good;
    };
    // 200 points: the pass mark but not good; 210: both; 190: the fail mark.
    const Case cases[] = {{-60, -37, 200, 2, 0}, {-58, -37, 210, 2, 1}, {-60, -40, 180, 3, 1}, {-62, 37, 190, 3, 1}};
    int slot = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(waitForTarget());
        EXPECT_EQ(snapAt(c.dx, c.dy), c.points);
        EXPECT_EQ(level()->correctSnap, c.good);
        // The mark is set together with the thumbnail, so the strip is read one frame after the
        // photo.
        h.frames(1);
        EXPECT_EQ(mark(++slot), c.mark) << c.points << " points";
    }
}

TEST_F(CupidcamLevel, APhotoIsTheFrameSizedSceneUnderTheCameraWithoutTheTarget) {
    play(1);
    auto area = scene()->child("area");
    ASSERT_TRUE(area);
    snapAt(0, 0);
    auto photo = level()->myBitmapData;
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width(), 100);
    EXPECT_EQ(photo->height(), 75);
    auto holder = lvl("bg_mc");
    // Draws the scene holder afresh on white, shifted so that the level point (xPos, yPos) lands
    // on pixel (0, 0), the same cut as the photo.
    auto render = [&] {
        pg::Image img(100, 75, true, 0xFFFFFFFF);
        img.draw(*holder, pg::Matrix::translation(-level()->xPos, -level()->yPos), pg::Rect{0, 0, 100, 75});
        return img.pixels().pixels;
    };
    EXPECT_EQ(photo->pixels().pixels, render()) << "the scene as it stands, target moved away";
    // Undoes the shift that the photo gave the target. The new drawing must now differ, which
    // proves that the target really lies inside this cut and that the equality above means
    // something.
    area->setX(area->x() + cupidcam::rules::kTargetShift);
    EXPECT_NE(photo->pixels().pixels, render()) << "the target is left out of the photo";
    EXPECT_FALSE(scene()->child("fake")->visible()) << "the decoy goes with the first photo";
}

TEST_F(CupidcamLevel, EveryPhotoGetsItsThumbnailInOrderHoweverQuicklyTaken) {
    play(2);
    // Two photos before the loading clip has run a frame, a third while its animation runs.
    snapAt(0, 0);
    drag({200, 200});
    snap();
    // No frame has run since the first photo, so both wait in the queue. The single frame below
    // must turn both into thumbnails.
    EXPECT_EQ(level()->pendingPhotos().size(), 2u);
    h.frames(1);
    EXPECT_EQ(strip().tumbNo, 2);
    // Lets the loading animation get under way, so the third photo arrives in the middle of it.
    h.frames(4);
    drag({300, 200});
    snap();
    h.frames(1);
    ASSERT_EQ(strip().tumbNo, 3);
    // The slots are 121.5 apart: -168, -46.5, 75.
    const double xs[] = {-168, -46.5, 75};
    for (int k = 0; k < 3; ++k) {
        auto thumb = strip().AttchedBitmapArr[std::size_t(k)];
        EXPECT_EQ(thumb->name(), "tumbNailHolder_mc" + std::to_string(k));
        EXPECT_DOUBLE_EQ(thumb->x(), xs[k]);
        EXPECT_DOUBLE_EQ(thumb->y(), 28);
        EXPECT_DOUBLE_EQ(thumb->scaleX(), 0.85);
        EXPECT_DOUBLE_EQ(thumb->scaleY(), 0.75);
        auto box = strip().child("result_box" + std::to_string(k + 1));
        EXPECT_DOUBLE_EQ(box->x(), xs[k]);
        EXPECT_GT(strip().indexOf(box.get()), strip().indexOf(thumb.get())) << "the mark lies over the picture";
    }
    EXPECT_EQ(mark(1), 2);
    EXPECT_EQ(mark(2), 3);
    EXPECT_EQ(mark(4), 1) << "the fourth slot is still empty";
}

TEST_F(CupidcamLevel, TheFourthPhotoStopsTheSceneAndTheLevelEndsTwentyFramesAfterItsThumbnail) {
    play(4);
    playFourPhotos(4);
    EXPECT_FALSE(scene()->playing());
    // The fourth thumbnail appears on this frame, and the twenty frames are counted from here:
    // after 19 the level is still up, and the next one ends it.
    h.frames(1);
    EXPECT_EQ(strip().tumbNo, 4);
    take();
    h.frames(19);
    EXPECT_EQ(root->label(), "lblgame");
    h.frames(1);
    EXPECT_EQ(root->label(), "game_completed");
    EXPECT_EQ(take(), (Lines{"> CHECKINTERSTITIAL", "> RATEAPP", "> SHOWYOYO", "End Screen", "CCR - Win Level 4 - Bedroom"}));
}

TEST_F(CupidcamLevel, TheVerdictNeedsTwoGoodPhotosInLevelsOneAndThreeAndFourInTwoAndFour) {
    struct Case {
        int level, good;
        const char* end;
    };
    // playFourPhotos() fills the rest with misses, so each row has four photos. The losing rows
    // are one good photo short of what their level needs.
    const Case cases[] = {{1, 2, "game_completed"}, {1, 1, "game_over"},      {2, 4, "game_completed"},
                          {2, 3, "game_over"},      {3, 2, "game_completed"}, {4, 3, "game_over"}};
    for (const auto& c : cases) {
        play(c.level);
        playFourPhotos(c.good);
        EXPECT_EQ(level()->correctSnap, c.good);
        // One frame for the last thumbnail and twenty until the level ends.
        h.frames(21);
        EXPECT_EQ(root->label(), c.end) << "level " << c.level << " with " << c.good << " good photos";
    }
}

TEST_F(CupidcamLevel, ALevelWithoutPhotosEndsAtTheSceneEndAndIsLostLoggingItsOwnLoseOnce) {
    const char* names[] = {"Dance Practice", "Office", "Parking Lot", "Bedroom"};
    for (int n = 1; n <= 4; ++n) {
        play(n);
        const int last = scene()->frameCount();
        // From frame 1 this reaches the frame before the last, where the level must still be
        // running. The two frames below carry it over the end.
        h.frames(last - 2);
        ASSERT_EQ(root->label(), "lblgame") << n;
        h.frames(2);
        EXPECT_EQ(root->label(), "game_over") << n;
        EXPECT_EQ(clip("lose_mc")->frame(), n);
        // Keeps only the lines that begin with "CCR - Lose", so the host requests around them do
        // not matter. A second or a wrong lose event would still make the list differ.
        Lines lost;
        for (const auto& line : take())
            if (line.rfind("CCR - Lose", 0) == 0) lost.push_back(line);
        EXPECT_EQ(lost, (Lines{"CCR - Lose Level " + std::to_string(n) + " - " + names[n - 1]}));
        h.frames(48);
        EXPECT_TRUE(take().empty()) << "the lose screen logs once";
    }
}

TEST_F(CupidcamLevel, AnEndedLevelIgnoresWhatIsStillPendingAndEndsOnce) {
    play(2);
    snapAt(0, 0);
    // Both pointers are held here, so the level and its strip can still be called after the root
    // has moved on to the end screen.
    auto ended = root->get<cupidcam::LevelMC_14>("game_mc");
    auto strip = ended->get<cupidcam::tumbMainHolder_169>("tumbMainHolder");
    ASSERT_EQ(ended->pendingPhotos().size(), 1u);
    take();
    ended->levelCompleted();
    EXPECT_EQ(root->label(), "game_over");
    EXPECT_EQ(take().size(), 5u);   // the three requests, "End Screen" and the lose event
    // The late calls that an ended level may still receive, followed by more frames than the usual
    // twenty. None may log, move the root or turn the waiting photo into a thumbnail.
    ended->levelCompleted();
    ended->callAttachSnapFunc();
    ended->allLevelPosCompleted();
    h.frames(30);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(strip->tumbNo, 0);
    EXPECT_EQ(root->label(), "game_over");
}

TEST_F(CupidcamLevel, PressesAfterTheFourthPhotoOrOutsideTheLimitsTakeNone) {
    play(2);
    // A press of the camera's screen at an offset from its centre.
    auto pressScreen = [this](double dx, double dy) {
        pg::Point c = level()->toStage({cameraAt().x + dx, cameraAt().y + dy});
        h.pressAt(c.x, c.y);
        h.releaseAt(c.x, c.y);
    };
    ASSERT_TRUE(drag({500, 600}));
    // The pointer is at y 567, inside its own limit of 575, so the refusal comes from the camera's
    // place at y 587.
    pressScreen(0, -20);
    EXPECT_EQ(level()->snapNo, 0) << "the camera on its bottom limit";
    ASSERT_TRUE(drag({100, 60}));
    ASSERT_EQ(cameraAt(), (pg::Point{111, 70}));
    // The pointer is at (131, 90), inside its limits, so again it is the camera's place that
    // blocks the photo.
    pressScreen(20, 20);
    EXPECT_EQ(level()->snapNo, 0) << "the camera in its top-left corner";
    ASSERT_TRUE(drag({500, 100}));
    // Now the camera's place is fine and the pointer, at y 70, is not. The press at the centre
    // below, at y 100, counts.
    pressScreen(0, -30);
    EXPECT_EQ(level()->snapNo, 0) << "the pointer above y 75";
    pressScreen(0, 0);
    EXPECT_EQ(level()->snapNo, 1);
    playFourPhotos(0);
    pressScreen(0, 0);
    EXPECT_EQ(level()->snapNo, 4) << "four photos at most";
}

TEST_F(CupidcamLevel, EnteringALevelAgainStartsFromCleanState) {
    play(2);
    snapAt(0, 0);
    h.frames(1);
    // Ends the level with a good photo and a filled slot behind it, so that anything carried over
    // would show after the restart.
    endLevel(false);
    ASSERT_TRUE(tap("lose_mc.try_again"));
    ASSERT_EQ(root->label(), "lblgame");
    EXPECT_EQ(level()->snapNo, 0);
    EXPECT_EQ(level()->correctSnap, 0);
    EXPECT_EQ(strip().tumbNo, 0);
    EXPECT_EQ(mark(1), 1);
    EXPECT_EQ(scene()->frame(), 1);
    // A photo moves the target by code. A target still placed by its timeline is therefore a new
    // one, and the full score below confirms that it can be hit.
    EXPECT_FALSE(scene()->child("area")->codePlaced()) << "a fresh target";
    EXPECT_EQ(snapAt(0, 0), 1000);
}

}  // namespace
