#pragma once
// How a photo is valued from the distance r between the viewfinder's aim point and the target,
// both in game coordinates.
namespace snoopwell {

// Where the aim point lies from the viewfinder's origin.
inline constexpr double kAimX = 100, kAimY = 73.5;

// A scene photo's score, 0 to 100: the rounded |100 - r| scale, so it falls from 100 at r = 0 to
// 0 at r = 100 and rises again beyond (r = 200 or more scores 100 again).
int shotScore(double r);
// A photo of a scene is good from this score on.
inline constexpr int kGoodShot = 50;

// A tutorial photo's value: 100 - r, good only when above 50 and below 101 (r < 50).
double tutorialValue(double r);
bool tutorialGood(double value);

// The distance from the aim point of a viewfinder at (vx, vy) to a target at (tx, ty).
double aimDistance(double vx, double vy, double tx, double ty);

}  // namespace snoopwell
