#pragma once
// The numbers of the camera level: where the camera may rest, which presses take a photo, how a
// photo is scored against the scene's target, the tutorial's drop zone, and when a level is won.
// All points are in the level clip's coordinates.
#include "pg/base/geom.hpp"

namespace cupidcam::rules {

inline constexpr double kFrameWidth = 100, kFrameHeight = 75;   // the photo frame
inline constexpr int kMaxPhotos = 4;
inline constexpr int kMaxPoints = 1000;
// A photo counts as good above this (the strip's pass mark starts at it).
inline constexpr int kGoodAbove = 200;
// A scene without a target scores against this point, which no camera place reaches.
inline constexpr pg::Point kNoTarget{1200, 1200};
// How far a photographed target moves left in its scene, so that it cannot score again.
inline constexpr double kTargetShift = 1024;

// The scene clip's scale in its holder: 1 in level 3, 1.4 in the others.
double sceneScale(int level);
// The target marker's origin in level coordinates, from the holder's and the scene clip's
// positions and the marker's position in the scene.
pg::Point targetPoint(pg::Point holder, pg::Point scene, pg::Point area, int level);

// 0 to 1000 in steps of 10: how much of the frame overlaps an equal frame centred on the target.
int photoPoints(pg::Point camera, pg::Point target);
bool isGood(int points);

// A press of the photo screen counts only strictly inside x 95-905, y 75-575.
bool insidePointerLimits(pg::Point pointer);
// No photo with the camera on its bottom limit or exactly in its top-left corner.
bool photoAllowed(pg::Point camera);

// The camera's centre rests within x 111-879 and y 70-587; a move past a limit puts it on the
// limit and ends the drag.
struct Kept {
    pg::Point at;
    bool hitLimit = false;
};
Kept keepInLimits(pg::Point camera);

// Where the tutorial wants the camera dropped (limits included).
bool inDropZone(pg::Point camera);

// Enough good photos: two of at least two in levels 1 and 3, four of four in levels 2 and 4.
bool levelWon(int level, int correctSnap, int snapNo);

}  // namespace cupidcam::rules
