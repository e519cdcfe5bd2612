/*
 * Plays scenes in process at chosen animation frames and checks when the camera is armed, what a
 * shot scores, where a scene leads and what reaches the store. A test starts a game and then a
 * scene, steps the animation with runTo, places the viewfinder with aim and taps the shutter. That
 * order matters: runTo only steps forward, so frame lists must ascend, and aim reads the target's
 * place at the current frame. The game clip's own fields carry the state from shot to shot.
 */
#include <cmath>
#include <optional>

#include "pg/display/image.hpp"
#include "pg/display/text_box.hpp"
#include "scene/levels.hpp"
#include "snoopwell_fixture.hpp"

using sw_test::Lines;
using sw_test::operator+;

namespace {

struct Scene : sw_test::Fixture {
    bool markerShown() { return game().marker()->visible(); }
    std::string text(const std::string& path) {
        auto t = std::dynamic_pointer_cast<pg::TextBox>(find("game_mc." + path));
        return t ? t->text() : "";
    }
};

// Negative, so it can never equal a real distance; the exact comparisons hold because the value is
// only passed along, not computed.
constexpr double kMiss = -1;   // a shot aimed far away from the target

TEST_F(Scene, EveryReArmFrameArmsTheCameraAgain) {
    for (const auto& info : snoopwell::kLevels) {
        SCOPED_TRACE(info.name);
        startGame();
        startScene(info.level);
        EXPECT_TRUE(game().camClick);
        EXPECT_TRUE(markerShown());
        for (int r : info.rearm) {
            // Stopping two frames early shows that the camera stays disarmed for one more frame.
            // For a re-arm at 166, it is disarmed at 164, still so at 165 and armed at 166.
            runTo(r - 2);
            // As a scored shot leaves the camera.
            game().camClick = false;
            game().marker()->setVisible(false);
            runTo(r - 1);
            EXPECT_FALSE(game().camClick) << "frame " << r - 1;
            runTo(r);
            EXPECT_TRUE(game().camClick) << "frame " << r;
            EXPECT_TRUE(markerShown()) << "frame " << r;
        }
    }
}

TEST_F(Scene, TheMarkerIsParkedBeforeAReArmWhileTheTargetIsAway) {
    startGame();
    startScene(3);
    // Without a target the marker has no place to stand on, hence the parked position; by 395 the
    // target is back and the marker has its x in game coordinates.
    runTo(393);
    ASSERT_FALSE(game().target()) << "the art keeps the club's suspect away around frame 394";
    EXPECT_EQ(game().marker()->x(), snoopwell::GameMc::kParked.x);
    EXPECT_EQ(game().marker()->y(), snoopwell::GameMc::kParked.y);
    runTo(395);
    ASSERT_TRUE(game().target());
    EXPECT_EQ(game().marker()->x(), game().toGame(*game().target()).x);
}

TEST_F(Scene, OnlyAnArmedShotOnTheTargetScoresAndAScoredShotDisarms) {
    struct Shot {
        const char* what;
        int frame;
        double r;          // from the aim point, kMiss: no overlap
        double points;     // the scene's points after it
        int mark;          // 2 good, 3 bad
        bool armedAfter;
    };
    // A good photo counts double and a bad one once: 70 away gives 30, and the last shot adds 2 x
    // 100 for 230. The third shot is perfect but adds nothing, as the second has disarmed the
    // camera.
    const Shot shots[] = {
        {"no overlap: nothing, still armed", 100, kMiss, 0, 3, true},
        {"30 points: a bad photo that disarms", 101, 70, 30, 3, false},
        {"disarmed: a perfect shot scores nothing", 102, 0, 30, 3, false},
        {"armed again after frame 166: counted twice", 200, 0, 230, 2, false},
    };
    startGame();
    startScene(1);
    int k = 0;
    for (const auto& s : shots) {
        SCOPED_TRACE(s.what);
        runTo(s.frame);
        // 300 units to the side is far enough for the window to miss the target altogether.
        s.r == kMiss ? aim(300, 0) : aim(s.r, 0);
        ASSERT_TRUE(shoot());
        ++k;
        // Every tap of the shutter takes a photo, scoring or not, so the k-th tap fills the k-th
        // slot.
        EXPECT_EQ(game().imageCounter, k);
        EXPECT_EQ(game().score, s.points);
        EXPECT_EQ(mark("img" + std::to_string(k) + "_mc"), s.mark);
        EXPECT_EQ(game().camClick, s.armedAfter);
        EXPECT_EQ(markerShown(), s.armedAfter);
        EXPECT_EQ(text("progress_text"), s.mark == 2 ? "1/2" : "0/2");
    }
}

TEST_F(Scene, AShotWhileTheTargetIsAwayScoresNothingAndKeepsTheCameraArmed) {
    startGame();
    startScene(1);
    runTo(550);
    // Both conditions are asserted first, so that the zero score can only come from the absent
    // target and not from a disarmed camera.
    ASSERT_FALSE(game().target());
    ASSERT_TRUE(game().camClick);
    ASSERT_TRUE(shoot());
    EXPECT_EQ(game().imageCounter, 1);
    EXPECT_EQ(game().score, 0);
    EXPECT_TRUE(game().camClick);
}

TEST_F(Scene, ScenesEndOnTheFrameAfterTheFourthPhotoOrAtTheirLastFrame) {
    struct Case {
        int level;
        std::vector<std::pair<int, double>> shots;   // frame, r (kMiss: no overlap)
        int endFrame;                                // the animation's frame when the scene ended
        std::string screen;                          // where the game clip goes
        std::string points;                          // on that screen, "" for none
        Lines log;                                   // from the scene's end to the screen
    };
    const Lines won = {"> SHOWTOPBANNER", "> SHOWYOYO", "End Screen", "> RATEAPP"};
    auto lost = [](const char* text) {
        return Lines{"> SHOWTOPBANNER", "> SHOWYOYO", "> CHECKINTERSTITIAL", text, "End Screen", "> RATEAPP"};
    };
    // The first row adds 2 x 80 + 2 x 60 + 30 + 0 = 310. Two good photos win level 1, but with
    // fewer than four taken the scene runs on to frame 880. Level 2 is lost with three good photos
    // and one of 40 points, and a lost scene shows 0 Points whatever was scored.
    const Case cases[] = {
        {1, {{100, 20}, {300, 40}, {600, 70}, {601, kMiss}}, 602, "levelWin", "310 Points",
         Lines{"checkInterstitial()", "SW - Win Case 1 Football"} + won},
        {1, {{100, 0}, {300, 0}}, 880, "levelWin", "400 Points", Lines{"checkInterstitial()", "SW - Win Case 1 Football"} + won},
        {1, {{100, 0}}, 880, "levelloose", "0 Points", lost("SW - Lose Case 1 Football")},
        {2, {{150, 0}, {350, 0}, {530, 0}, {650, 0}}, 651, "levelWin", "800 Points",
         Lines{"SW - Win Case 1 Walk", "checkInterstitial()"} + won},
        {2, {{150, 0}, {350, 0}, {530, 0}, {650, 60}}, 651, "levelloose", "0 Points", lost("SW - Lose Case 1 Walk")},
        {3, {}, 550, "levelloose", "0 Points", lost("SW - Lose Case 2 Club")},
        {4, {{90, 0}, {200, 0}, {450, 0}, {750, 0}}, 751, "gameWin", "",
         Lines{"SW - Win Case 2 Classroom"} + won + Lines{"checkInterstitial()"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.shots.size()) + " photos");
        startGame();
        startScene(c.level);
        for (auto [frame, r] : c.shots) {
            runTo(frame);
            r == kMiss ? aim(300, 0) : aim(r, 0);
            ASSERT_TRUE(shoot());
        }
        // Throws away what was logged up to the last photo, so that the later take() returns only
        // the lines from the scene's end on.
        take();
        std::optional<int> ended;
        for (int guard = 0; guard < 1100 && !ended; ++guard) {
            // Read before the step, because animFrame() gives 0 once there is no animation; the
            // ending frame is therefore this one plus 1.
            int frame = animFrame();
            h.frames(1);
            // The last level has no win clip to hold it, so its end is also recognised by the
            // screen.
            if (game().gameState != "game" || screen() == "gameWin") ended = frame + 1;
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(*ended, c.endFrame);
        EXPECT_EQ(game().imageCounter, 0);
        // 60 frames are 2.5 seconds at 24 a second, enough to outlast the win clip.
        h.frames(60);
        EXPECT_EQ(screen(), c.screen);
        if (!c.points.empty()) {
            EXPECT_EQ(text("score_txt"), c.points);
        }
        EXPECT_EQ(take(), c.log);
    }
}

TEST_F(Scene, TheWinClipHoldsTheSceneForAboutTwoSecondsExceptAfterTheLastLevel) {
    startGame();
    startScene(1);
    for (int frame : {100, 300}) {
        runTo(frame);
        aim();
        shoot();
    }
    runTo(880);
    ASSERT_EQ(game().gameState, "gameWin");
    // At 24 frames a second, 40 frames are about 1.7 seconds and the 10 more make about 2.1, which
    // brackets the clip's end.
    h.frames(40);
    EXPECT_EQ(screen(), "level1") << "the win clip still plays";
    h.frames(10);
    EXPECT_EQ(screen(), "levelWin");
}

TEST_F(Scene, SolvingACaseWritesTheStoreBeforeTheWinClip) {
    struct Case {
        int level;
        std::vector<int> frames;
        int solvedCase;
    };
    for (const Case& c : {Case{2, {150, 350, 530, 650}, 1}, Case{4, {90, 200, 450, 750}, 2}}) {
        SCOPED_TRACE(c.level);
        // Otherwise case 1, solved by the first row, would still be stored in the second and break
        // its check that the other case is unsolved.
        freshStores();
        startGame();
        startScene(c.level);
        for (int frame : c.frames) {
            runTo(frame);
            aim();
            shoot();
        }
        // A single frame ends the scene after the fourth photo, so the store is read long before
        // the win clip is over.
        h.frames(1);
        // What a later load of the module reads back.
        auto file = snoopwell::DocumentClass::store()->file();
        // Dropping the game closes every store, so the open that follows has to read the file.
        drop();
        auto store = pg::SaveStore::open("1430");
        ASSERT_EQ(store->file(), file);
        EXPECT_TRUE(store->get("CaseLockArray").at(std::size_t(c.solvedCase)).truthy());
        // 3 - solvedCase is the other case: 2 for 1, and 1 for 2.
        EXPECT_FALSE(store->get("CaseLockArray").at(std::size_t(3 - c.solvedCase)).truthy());
        EXPECT_EQ(store->get("case1solved"), pg::Value(c.solvedCase == 1));
        EXPECT_EQ(store->get("case2solved"), pg::Value(c.solvedCase == 2));
        store->close();
    }
}

TEST_F(Scene, TheViewfinderIsPutBackInsideAndLetGo) {
    struct Case {
        double toX, toY;   // where the drag takes the viewfinder
        double x, y;       // where it stands a frame later
    };
    // The limits differ from the places it is put back to: x = 771 returns to 750 and 9 to 40, y =
    // 4 returns to 20 and 501 to 480. The last two rows stand exactly on the limits and stay.
    const Case cases[] = {{771, 300, 750, 300}, {400, 4, 400, 20}, {9, 300, 40, 300}, {400, 501, 400, 480},
                          {770, 500, 770, 500}, {10, 5, 10, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.toX) + ", " + std::to_string(c.toY));
        startGame();
        startScene(1);
        auto vf = game().viewfinder();
        // The press is kept, so that letting go can only be the game's doing. The viewfinder first
        // follows the pointer past the limit and is corrected on the next frame.
        drag(c.toX - vf->x(), c.toY - vf->y(), false);
        EXPECT_EQ(vf->x(), c.toX);
        h.frames(1);
        EXPECT_EQ(vf->x(), c.x);
        EXPECT_EQ(vf->y(), c.y);
        bool putBack = c.x != c.toX || c.y != c.toY;
        h.moveTo(h.stage().pointer().x + 30, h.stage().pointer().y);
        EXPECT_EQ(vf->x(), putBack ? c.x : c.x + 30) << "a viewfinder put back is no longer dragged";
        h.releaseAt(h.stage().pointer().x, h.stage().pointer().y);
    }
}

TEST_F(Scene, APhotoIsTheWindowsPartOfTheScene) {
    startGame();
    startScene(1);
    runTo(100);
    aim();
    h.frames(1);   // the window's place is taken once a frame
    // The frame just run may have moved the target, so the aim is set again.
    aim();
    ASSERT_TRUE(shoot());
    auto photo = game().bmp1;
    ASSERT_TRUE(photo);
    auto holder = game().holder();
    EXPECT_EQ(photo->width(), int(holder->width()));
    EXPECT_EQ(photo->height(), int(holder->height()));
    // The suspect's red shirt at the window's centre, nothing outside the window.
    EXPECT_EQ(photo->pixel(75, 55), 0xFFE53935u);
    // The top byte of a pixel is its alpha, so 0 means transparent; these two points lie to the
    // right of the window and below it.
    EXPECT_EQ(photo->pixel(200, 55) >> 24, 0u);
    EXPECT_EQ(photo->pixel(75, 150) >> 24, 0u);
    // Photos are stored from index 1, in step with img1_mc.
    EXPECT_EQ(game().saveImage_arr.at(1), photo);
}

TEST_F(Scene, AnEmptySceneGivesAnEmptyPhotoAndTheGameGoesOn) {
    startGame();
    startScene(1);
    // With its children gone the holder measures 0, and the photo takes its size from the holder.
    game().holder()->removeAllChildren();
    ASSERT_EQ(game().holder()->width(), 0);
    ASSERT_TRUE(shoot());
    ASSERT_TRUE(game().bmp1);
    EXPECT_EQ(game().bmp1->width(), 0);
    EXPECT_EQ(game().imageCounter, 1);
    EXPECT_EQ(mark("img1_mc"), 3);
    h.frames(3);
    EXPECT_EQ(screen(), "level1");
}

// A shot 149.4 or more from the target would score 50 or more again: the window and the targets
// are small enough that nothing that far can still overlap the window.
TEST_F(Scene, NoShotThatOverlapsTheTargetIsFarEnoughToScoreAgain) {
    for (const auto& info : snoopwell::kLevels) {
        SCOPED_TRACE(info.name);
        startGame();
        startScene(info.level);
        runTo(info.rearm[0]);
        auto t = game().target();
        ASSERT_TRUE(t);
        auto window = game().viewfinder()->child("dot_mc");
        pg::Rect w = window->bounds(game().viewfinder().get());
        pg::Rect b = t->bounds(t.get());
        // The window's centre must be the aim point, since the reach worked out below starts from
        // there.
        EXPECT_DOUBLE_EQ(w.x + w.width / 2, 100);
        EXPECT_DOUBLE_EQ(w.y + w.height / 2, 73.5);
        // The farthest the target's origin can lie from the aim point with the boxes still
        // touching: half the window plus the target's longest reach from its origin, taken on each
        // axis and joined as a diagonal.
        double dx = w.width / 2 + std::max(-b.left(), b.right());
        double dy = w.height / 2 + std::max(-b.top(), b.bottom());
        EXPECT_LT(std::hypot(dx, dy), 149.4);
    }
}

TEST_F(Scene, ThePressOnTheShutterNeverDragsTheViewfinder) {
    startGame();
    startScene(1);
    auto vf = game().viewfinder();
    double x = vf->x();
    // Pressed without a release, so a drag wrongly begun by the shutter would show in the move
    // that follows. The later drag by the body proves that the viewfinder could have moved.
    ASSERT_TRUE(h.press(*game().shutter()));
    h.moveTo(h.stage().pointer().x + 50, h.stage().pointer().y);
    EXPECT_EQ(vf->x(), x);
    h.releaseAt(h.stage().pointer().x, h.stage().pointer().y);
    drag(50, 0);
    EXPECT_EQ(vf->x(), x + 50);
    EXPECT_FALSE(find("game_mc.mask_mc.center_glow")->visible()) << "the first press hides the glow";
}

}  // namespace
