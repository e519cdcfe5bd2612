#pragma once
// The clips of the camera level that only follow frames: the scene holder (one level per
// frame, with its music and start event), the four scene clips, the level-end delay and the
// camera's photo-loading animation.
#include <string>

#include "pg/display/clip.hpp"

namespace cupidcam {

class LevelMC_14;

// The level clip above a clip of the level's tree; null when there is none.
LevelMC_14* levelOf(pg::Node& n);

// Frame n holds level n's scene; showing a frame switches to that level's music and logs its
// start.
class bg_mc_19 : public pg::Clip {
public:
    static constexpr const char* kSymbol = "bg_mc_19";
    bg_mc_19();

    static std::string musicOf(int level);

private:
    void showLevel(int frame);
};

// A scene: it plays, stops at its last frame and ends the level there.
class SceneClip : public pg::Clip {
public:
    static constexpr const char* kLevel1 = "LEVEL1_MC_47";
    static constexpr const char* kLevel2 = "LEVEL2_MC_107";
    static constexpr const char* kLevel3 = "LEVEL3_MC_20";
    static constexpr const char* kLevel4 = "LEVEL4_MC_150";

    // waitsAtStart: the scene stops on its frame 1 until it is played (level 3).
    SceneClip(const char* symbol, bool waitsAtStart);
};

// Twenty frames after it is played, it ends the level.
class levelTime_mc_176 : public pg::Clip {
public:
    static constexpr const char* kSymbol = "levelTime_mc_176";
    static constexpr int kEndFrame = 21;
    levelTime_mc_176();
};

// One frame after it is played, it hands the photos taken to the strip; it rests on frame 1.
class loadingSnap_159 : public pg::Clip {
public:
    static constexpr const char* kSymbol = "loadingSnap_159";
    loadingSnap_159();

    // Plays from frame 1, also when a previous photo's animation is still running (a jump back
    // would otherwise land on the resting frame's stop).
    void replay();
};

}  // namespace cupidcam
