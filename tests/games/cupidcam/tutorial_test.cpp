// First-visit guidance: the level-1 tutorial's pages, the level-3 instructions and the rules
// of tutorial mode where they hold.
#include "cupidcam_fixture.hpp"
#include "level/second_layer.hpp"
#include "pg/display/text_box.hpp"

namespace {

using cupidcam::DocumentClass_CC7;
using cupidcam::LevelMC_14;

// Plays the guided parts of levels 1 and 3 with taps, drags, photos and elapsed time, and checks
// the popup page, scene frame, camera and clock after the steps. Three static flags carry guidance
// from one level entry to the next: GameObj_CC7::tutorialPlayed turns true once the tutorial has
// ended, whereas DocumentClass_CC7::tutorialPlayed1 and tutorialPlayed2 are true while level 3's
// instructions are still due. Tests set these flags after reaching the level select and before
// opening the level. The order of taps matters, since each page or instruction unlocks the next
// action.
class CupidcamGuide : public ccr_test::Game {
protected:
    std::string timeText() { return level()->get<pg::TextBox>("time_txt")->text(); }
    bool readyTap() { return tap("game_mc.start_popup.ready_btn"); }
    std::shared_ptr<pg::Clip> layer() { return lvl("bg_mc.ani1_mc"); }
    // Runs the schedule one item at a time until the popup has closed (the tutorial's end).
    void stepUntilBlank() {
        const int blank = lvl("start_popup")->frameOfLabel("blank");
        // Single schedule steps stop right at the item that closes the popup, so the caller can
        // check the exact scene frame; advancing by whole frames could run past it. The limit of
        // 1000 keeps a popup that stays open from hanging the test.
        for (int i = 0; i < 1000 && popupFrame() != blank; ++i) h.runtime().step();
        ASSERT_EQ(popupFrame(), blank);
    }
    bool shown(const std::string& path) {
        // A path with no child counts as not shown, so a false result does not prove that the clip
        // exists.
        auto n = level()->child(path);
        return n && n->visible();
    }
    // Level 3's two instructions seen through: the second layer is on its frame 72.
    void throughInstructions() {
        ASSERT_TRUE(tap("game_mc.bg_mc.tapBtn"));
        // The second instruction appears only when the layer arrives at its instruction frame, so
        // the tap on it has to wait. The loop is capped at 100 frames, and the assertion after it
        // reports a layer that did not get there.
        for (int i = 0; i < 100 && layer()->frame() != cupidcam::Symbol2_143::kInstructionFrame; ++i) h.frames(1);
        ASSERT_TRUE(shown("bg_mc.instruction2"));
        ASSERT_TRUE(tap("game_mc.bg_mc.instruction2.tapBtn2"));
    }
};

TEST_F(CupidcamGuide, TheLevelOneTutorialWalksThroughItsFivePages) {
    toLevelSelect();
    openLevel(1);
    EXPECT_EQ(popupFrame(), 1);
    EXPECT_FALSE(camera()->visible());
    EXPECT_FALSE(shown("obj1_mc.center_glow"));
    EXPECT_EQ(lvl("obj1_mc.hold_btn")->frame(), 1);
    h.frames(10);
    EXPECT_EQ(scene()->frame(), 11) << "the scene plays behind page 1";
    EXPECT_EQ(lvl("obj1_mc.hold_btn")->frame(), 1);

    ASSERT_TRUE(readyTap());
    EXPECT_EQ(popupFrame(), 2);
    h.frames(10);
    // Ten frames have passed since the tap, yet the scene is still on the hold frame, so the photo
    // on page 4 meets a known picture.
    EXPECT_EQ(scene()->frame(), LevelMC_14::kTutorialHold) << "the scene waits";

    ASSERT_TRUE(readyTap());
    EXPECT_EQ(popupFrame(), 3);
    EXPECT_TRUE(camera()->visible());
    h.frames(5);
    EXPECT_EQ(lvl("obj1_mc.hold_btn")->frame(), 6) << "the handle's hint plays";

    // The two drops differ by one pixel to pin the edge of the zone: x = 451 is outside and leaves
    // page 3 up, while x = 450 is inside and brings page 4.
    ASSERT_TRUE(drag({451, 330}));
    EXPECT_EQ(lvl("obj1_mc.hold_btn")->frame(), LevelMC_14::kHandleRest);
    EXPECT_EQ(popupFrame(), 3) << "outside the drop zone";
    ASSERT_TRUE(drag({450, 330}));
    EXPECT_EQ(popupFrame(), 4);
    drag({600, 400});
    EXPECT_EQ(cameraAt(), (pg::Point{450, 330})) << "the camera is held for the photo";

    // Taken before the photo, so the later check for one more write covers everything from the
    // photo to the tutorial's end.
    const int writes = storeWrites;
    snap();
    EXPECT_EQ(level()->snapNo, 1);
    EXPECT_GT(level()->curSnapScore, 200) << "the scene at frame 145 shows its target in the drop zone";
    EXPECT_EQ(level()->correctSnap, 1);
    EXPECT_EQ(popupFrame(), 5);
    snap();
    EXPECT_EQ(level()->snapNo, 1) << "the photo screen is off until the tutorial ends";

    // Stops 50 ms short of the closing time to show that the page and the flag have not changed
    // early; stepUntilBlank then runs over the moment itself.
    h.ms(LevelMC_14::kTutorialCloseMs - 50);
    EXPECT_EQ(popupFrame(), 5);
    EXPECT_FALSE(kit::GameObj_CC7::tutorialPlayed);
    stepUntilBlank();
    EXPECT_EQ(scene()->frame(), LevelMC_14::kAfterTutorial);
    EXPECT_TRUE(scene()->playing());
    EXPECT_TRUE(kit::GameObj_CC7::tutorialPlayed);
    EXPECT_EQ(storeWrites, writes + 1) << "the tutorial's end flushes the store";
    EXPECT_EQ(timeText(), "1:30");
    h.ms(5000);
    EXPECT_EQ(timeText(), "1:30") << "no countdown after the tutorial";

    // The tutorial's photo is the first of four and one of the two good ones level 1 needs.
    ASSERT_TRUE(waitForTarget());
    snapAt(0, 0);
    EXPECT_EQ(level()->correctSnap, 2);
    playFourPhotos(0);
    h.frames(21);
    EXPECT_EQ(root->label(), "game_completed");
}

TEST_F(CupidcamGuide, LevelOneStartsAtOnceAfterTryAgainOrAfterAnotherLevel) {
    for (bool afterAnother : {false, true}) {
        toLevelSelect(true);
        if (afterAnother) {
            openLevel(2);
            endLevel(false);
            ASSERT_TRUE(tap("lose_mc.lvl_select"));
            // Level 3's instructions have not been seen here, and true is the value that says so.
            DocumentClass_CC7::tutorialPlayed1 = true;   // only the level start matters here
        } else {
            openLevel(1);
            ASSERT_EQ(popupFrame(), 1);
            endLevel(false);
            ASSERT_TRUE(tap("lose_mc.lvl_select"));
        }
        openLevel(1);
        EXPECT_EQ(popupFrame(), lvl("start_popup")->frameOfLabel("blank")) << afterAnother;
        EXPECT_TRUE(camera()->visible());
        h.ms(1000);
        // One second after the start the clock has moved, unlike after a tutorial played to its
        // end, where it stays at 1:30.
        EXPECT_EQ(timeText(), "1:29") << afterAnother;
    }
}

TEST_F(CupidcamGuide, StayingOnPageOneLetsTheSceneRunOutAndTheLevelIsLost) {
    toLevelSelect();
    openLevel(1);
    // Running as many frames as the scene has takes it past its end, which loses the level even
    // though no page was turned.
    h.frames(scene()->frameCount());
    EXPECT_EQ(root->label(), "game_over");
    EXPECT_FALSE(kit::GameObj_CC7::tutorialPlayed);
}

TEST_F(CupidcamGuide, LevelThreeOpensWithTwoInstructionsUntilTheyAreSeenThrough) {
    toLevelSelect(true);
    // Takes tutorial mode out of this test; with the flag false, a drop in the zone would open
    // page 4 and hold the camera.
    kit::GameObj_CC7::tutorialPlayed = true;   // as after another level
    openLevel(3);
    EXPECT_EQ(popupFrame(), lvl("start_popup")->frameOfLabel("blank"));
    EXPECT_TRUE(shown("bg_mc.instruction1"));
    EXPECT_FALSE(shown("bg_mc.instruction2"));
    EXPECT_FALSE(shown("obj1_mc.center_glow"));
    EXPECT_TRUE(camera()->visible());
    h.frames(10);
    EXPECT_EQ(scene()->frame(), 1);
    EXPECT_EQ(layer()->frame(), 1);
    // Neither the drag nor the photo may have an effect while the first instruction is up, so the
    // drag's result is not asserted, only the camera's unchanged place.
    drag({400, 300});
    snap();
    EXPECT_EQ(cameraAt(), (pg::Point{700, 420})) << "the camera has no listeners yet";
    EXPECT_EQ(level()->snapNo, 0);

    ASSERT_TRUE(tap("game_mc.bg_mc.tapBtn"));
    EXPECT_FALSE(shown("bg_mc.instruction1"));
    EXPECT_FALSE(shown("bg_mc.tapBtn"));
    // The layer starts on frame 1, so reaching frame 72 takes 71 frames.
    h.frames(cupidcam::Symbol2_143::kInstructionFrame - 1);
    EXPECT_EQ(layer()->frame(), cupidcam::Symbol2_143::kInstructionFrame);
    EXPECT_TRUE(shown("bg_mc.instruction2"));
    h.frames(24);
    EXPECT_EQ(layer()->frame(), cupidcam::Symbol2_143::kInstructionFrame) << "the layer waits";
    EXPECT_EQ(scene()->frame(), cupidcam::Symbol2_143::kInstructionFrame + 24) << "the scene runs on";
    EXPECT_EQ(timeText(), "1:30");

    ASSERT_TRUE(tap("game_mc.bg_mc.instruction2.tapBtn2"));
    EXPECT_FALSE(shown("bg_mc.instruction2"));
    // The scene had run on to frame 96 while the layer stood at 72; the tap sets it back by those
    // 24 frames so that both play on together.
    EXPECT_EQ(scene()->frame(), cupidcam::Symbol2_143::kInstructionFrame) << "back in step with the layer";
    EXPECT_TRUE(scene()->playing());
    EXPECT_TRUE(layer()->playing());
    // False here means seen through, the opposite sense to GameObj_CC7::tutorialPlayed.
    EXPECT_FALSE(DocumentClass_CC7::tutorialPlayed1);
    EXPECT_FALSE(DocumentClass_CC7::tutorialPlayed2);
    h.ms(1000);
    EXPECT_EQ(timeText(), "1:29");
    EXPECT_EQ(snapAt(0, 0), 1000);

    // Seen through: the next entry starts play at once.
    endLevel(false);
    ASSERT_TRUE(tap("lose_mc.try_again"));
    EXPECT_FALSE(shown("bg_mc.instruction1"));
    EXPECT_FALSE(shown("bg_mc.tapBtn"));
    EXPECT_TRUE(scene()->playing());
    h.ms(1000);
    EXPECT_EQ(timeText(), "1:29");
}

TEST_F(CupidcamGuide, LeavingTheSecondInstructionAloneLosesAndKeepsTheInstructions) {
    toLevelSelect(true);
    kit::GameObj_CC7::tutorialPlayed = true;
    openLevel(3);
    ASSERT_TRUE(tap("game_mc.bg_mc.tapBtn"));
    h.frames(scene()->frameCount());
    EXPECT_EQ(root->label(), "game_over");
    // Still true after the loss because the second instruction was not tapped, so Try Again shows
    // the first one again.
    EXPECT_TRUE(DocumentClass_CC7::tutorialPlayed2);
    ASSERT_TRUE(tap("lose_mc.try_again"));
    EXPECT_TRUE(shown("bg_mc.instruction1"));
}

TEST_F(CupidcamGuide, LevelThreeAsTheFirstLevelKeepsTheRulesOfTutorialMode) {
    toLevelSelect(true);
    openLevel(3);
    throughInstructions();
    // Seeing the instructions through does not end tutorial mode, which is what the rest of this
    // test depends on.
    ASSERT_FALSE(kit::GameObj_CC7::tutorialPlayed);
    // A drop in the zone shows page 4 and holds the camera until the photo.
    ASSERT_TRUE(drag({400, 300}));
    EXPECT_EQ(popupFrame(), 4);
    drag({600, 200});
    EXPECT_EQ(cameraAt(), (pg::Point{400, 300}));
    snap();
    EXPECT_EQ(level()->snapNo, 1);
    EXPECT_EQ(popupFrame(), 4) << "no page 5 in level 3";
    snap();
    EXPECT_EQ(level()->snapNo, 1) << "the photo screen is off";
    h.ms(LevelMC_14::kTutorialCloseMs - 50);
    EXPECT_EQ(popupFrame(), 4) << "page 4 stays until the 3 s are over";
    stepUntilBlank();
    // The scene jumps to the same frame as after level 1's tutorial, although this is level 3.
    EXPECT_EQ(scene()->frame(), LevelMC_14::kAfterTutorial);
    EXPECT_TRUE(kit::GameObj_CC7::tutorialPlayed);
    drag({500, 250});
    EXPECT_EQ(cameraAt(), (pg::Point{500, 250})) << "the camera moves again";
    snap();
    EXPECT_EQ(level()->snapNo, 2);
}

TEST_F(CupidcamGuide, ATutorialTimerStillRunningWhenTheLevelEndsChangesNothing) {
    toLevelSelect(true);
    openLevel(3);
    throughInstructions();
    snap();
    ASSERT_EQ(level()->snapNo, 1);
    // Keeps hold of the level that is about to end, so that its endTutorial can still be called
    // once the game has moved on.
    auto ended = root->get<LevelMC_14>("game_mc");
    endLevel(false);
    const int writes = storeWrites;
    // Waits 500 ms beyond the closing time, so a timer that was still alive would have fired by
    // now.
    h.ms(LevelMC_14::kTutorialCloseMs + 500);
    EXPECT_FALSE(kit::GameObj_CC7::tutorialPlayed);
    EXPECT_EQ(storeWrites, writes);
    EXPECT_EQ(root->label(), "game_over");
    // Calls the timer's work directly: even then an ended level must leave the flag alone.
    ended->endTutorial();
    EXPECT_FALSE(kit::GameObj_CC7::tutorialPlayed);
}

}  // namespace
