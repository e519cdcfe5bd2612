#pragma once
// The game clip: every screen of the game but the case select, one labelled frame each. Its
// frame scripts set the screens up; the play of the camera scenes and of the tutorial are
// members of the same clip (scene/camera_scene.cpp, tutorial/tutorial.cpp).
#include <memory>
#include <string>
#include <vector>

#include "pg/base/geom.hpp"
#include "pg/display/clip.hpp"

namespace pg {
class Event;
class Image;
class SaveStore;
}  // namespace pg

namespace snoopwell {

class DocumentClass;

class GameMc : public pg::Clip {
public:
    static constexpr const char* kSymbol = "GameMc";
    // The tutorial's store and its one key.
    static constexpr const char* kTutorialStore = "snoopwell";
    static constexpr const char* kSkipKey = "skip";
    // Where the target marker is parked while it must not show.
    static constexpr pg::Point kParked{-355, -355};

    GameMc();

    // ---- flow
    int level = 1;           // 1 to 4
    double score = 0;        // points of the scene just played
    std::string gameState;   // "game", "gameWin", "gameLoose"
    std::shared_ptr<pg::SaveStore> shared;   // the tutorial store, once the tutorial started

    void playGame(pg::Event& e);
    void aboutGame(pg::Event& e);
    void mobileOk(pg::Event& e);
    void gotoLevel(pg::Event& e);
    void levelUp(pg::Event& e);
    void playAgainLevel1(pg::Event& e);   // win screen of levels 1-3
    void playAgainLevel(pg::Event& e);    // lose screen
    void playAgainLevel2(pg::Event& e);   // final win screen
    void btn_levelSelectFunc(pg::Event& e);
    void onFeedback(pg::Event& e);

    // ---- camera scenes
    int imageCounter = 0;                                  // photos taken in this scene
    std::vector<std::shared_ptr<pg::Image>> saveImage_arr{nullptr};   // entry k: photo k
    std::vector<double> saveScore{0};                      // entry k: photo k's score
    int ImageScore = 0;                                    // good photos
    int curImg = 1;                                        // 1 + good photos
    bool camClick = true;                                  // armed: a shot may score
    pg::Point result_point;                                // the target, game coordinates
    pg::Point dotresult_point;                             // the viewfinder's window
    std::shared_ptr<pg::Image> bmp1;                       // the photo drawn last
    std::shared_ptr<pg::Clip> image_mc;                    // the holder of its thumbnail

    void initGame();
    void onMaskMouseDown2(pg::Event& e);
    void onMaskMouseUp2(pg::Event& e);
    void onClickMouseDown2(pg::Event& e);
    void mouseReleased(pg::Event& e);
    void attachMouse();
    void drawBitmap();
    void loadFriendImage(pg::Container& clip);
    int countScore();
    void cheakCondition();

    // ---- tutorial
    int testCounter = 0;
    std::vector<std::shared_ptr<pg::Image>> saveTestPhoto{nullptr};
    std::vector<double> saveTestScore{0};
    int correctCounter = 0;
    bool canClick = true;          // false while a photo window is open
    bool collisionIsTrue = false;  // the first window is open and not yet reached
    bool inter3Popup = false;      // a try-again popup has been shown
    bool aniOut = false;           // the tutorial is complete

    void interactive();
    void onMaskMouseDown(pg::Event& e);
    void checkCollision();
    void onMaskMouseUp(pg::Event& e);
    void onClickMouseDown(pg::Event& e);
    void testAttachMouse();
    void mouseAttachAgain();
    void releasedMouseNext(pg::Event& e);
    void drawTestBitmap();
    void loadNextTextImage(pg::Container& clip);
    double countTestScore();
    void resetCameraScore();
    void removeClip();
    void reset();
    void firstTask();
    void nextActivity();
    void skipTutorial(pg::Event& e);
    void removelisteners();
    // The tutorial is on screen and neither skipped nor finished.
    bool tutorialShown() const;

    // ---- parts of the current screen (null when the screen has none)
    std::shared_ptr<pg::Clip> viewfinder() const;   // mask_mc
    std::shared_ptr<pg::Node> shutter() const;      // mask_mc.clickBtn
    std::shared_ptr<pg::Node> marker() const;       // click_mc
    std::shared_ptr<pg::Clip> holder() const;       // gender_mc
    std::shared_ptr<pg::Clip> sceneAnimation() const;   // the clip holding the target
    std::shared_ptr<pg::Node> target() const;       // its point_mc
    // A node's origin in the game clip's coordinates.
    pg::Point toGame(const pg::Node& n) const;

private:
    DocumentClass* root();
    static void show(const std::shared_ptr<pg::Node>& n, bool shown);

    // frame scripts
    void introFrame();
    void tutorialFrame();
    void instruction();
    void phoneFrame();
    void mobileMsg();
    void statusDisplay();
    void sceneFrame();
    void levelWinFrame();
    void gameWinFrame();
    void levelLooseFrame();
    void nextLevel();
    void wireEndButtons();
    void replay();

    // scene and tutorial helpers
    void keepInBounds(pg::Clip& vf);
    void stopViewfinder();
    // The diagnostic line of t_txt: photos, points, level, scores kept, the win clip's frame.
    void writeDiagnostic();
    void showPhoto(pg::Container& holder, const std::shared_ptr<pg::Image>& photo);
    std::shared_ptr<pg::Image> photoOfWindow();
    std::shared_ptr<pg::SaveStore> tutorialStore();

    bool tutorialOpen_ = false;
};

}  // namespace snoopwell
