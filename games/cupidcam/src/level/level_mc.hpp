#pragma once
// The camera level: an animated scene over which the player drags a camera and presses its
// screen to take up to four photos, each scored by how well the frame is centred on the scene's
// target. It ends at the scene's last frame, or 20 frames after the fourth thumbnail is in the
// strip, and shows the root's win or lose frame. Level 1 may open with its guided tutorial and
// level 3 with two instructions. A level that has ended ignores everything still pending.
#include <deque>
#include <memory>

#include "level/photo.hpp"
#include "pg/display/clip.hpp"

namespace pg {
class Event;
class Timer;
}  // namespace pg

namespace cupidcam {

class DocumentClass_CC7;

class LevelMC_14 : public pg::Clip {
public:
    static constexpr const char* kSymbol = "LevelMC_14";
    static constexpr int kCountdownSeconds = 90;
    static constexpr int kHandleRest = 103;         // the handle's resting frame
    static constexpr int kTutorialHold = 145;       // the scene waits here during the tutorial
    static constexpr int kAfterTutorial = 231;      // and goes on from here
    static constexpr double kTutorialCloseMs = 3000;

    LevelMC_14();
    ~LevelMC_14() override;

    // ---- play
    void startGame();
    void moveCam(pg::Event& e);
    void stopMoveCam();
    void mouseMoveListener(pg::Event& e);
    void mouseDownListener(pg::Event& e);
    void updateParameters();
    void callAttachSnapFunc();
    void allLevelPosCompleted();
    void levelCompleted();
    bool ended() const { return ended_; }
    // Where the scene's target marker stands now, in level coordinates; far away when the scene
    // shows none.
    pg::Point target() const;

    // ---- countdown
    void startTimer(int time);
    void decrementTime();
    void timeOver();
    void stopTimer();

    // ---- first-visit guidance
    void gotoStep2();
    void step2();
    void gotoStep3();
    void step3();
    void step4();
    void endTutorial();
    void onBtnTapped();

    // ---- state (fresh with every level clip)
    int correctSnap = 0;    // good photos
    int snapNo = 0;         // photos taken
    int curSnapScore = 0;   // points of the last photo
    int currentLevel = 1;
    double cameraWidth = 100, cameraHeight = 75;
    double xPos = 0, yPos = 0;                  // the last frame's corner in the holder
    std::shared_ptr<pg::Image> myBitmapData;    // the last photo
    double snapedXPos = 0, snapedYPos = 0;      // where a thumbnail's picture sits
    int levelTime = 0;
    std::shared_ptr<pg::Timer> tutorialTimer;

    // Photos taken whose thumbnails are not in the strip yet, oldest first.
    const std::deque<Photo>& pendingPhotos() const { return pending_; }

private:
    void setUp();
    void startTutorial();
    void startInstructions();
    void startPlain();

    // Children by name (null when the art lacks them).
    std::shared_ptr<pg::Clip> camera() const;
    std::shared_ptr<pg::Clip> handle() const;
    std::shared_ptr<pg::Node> photoScreen() const;
    std::shared_ptr<pg::Clip> holder() const;
    std::shared_ptr<pg::Clip> scene() const;
    std::shared_ptr<pg::Clip> popup() const;
    DocumentClass_CC7* root();

    bool tutorialMode() const;
    void wirePhotoScreen(bool on);
    void wireHandle(bool on);
    void wirePointerMoves(bool on);
    void takePhoto();
    void capture();
    void showGoodPhotos();
    void closeTutorialPhoto();
    void stopTutorialTimer();

    std::shared_ptr<pg::Timer> countdown_;
    // The camera follows the pointer from its pointer moves, so a pointer that leaves the stage
    // (and sends none) cannot take it past its limits.
    bool dragging_ = false;
    pg::Point grab_;   // pointer minus camera, at the press
    std::deque<Photo> pending_;
    bool ended_ = false;
};

}  // namespace cupidcam
