/*
 * Pure geometry and scoring rules for the camera level, holding no state. The level clip passes in
 * positions and counts and acts on the answers itself. Target points from targetPoint feed
 * photoPoints, whose result isGood then judges.
 */
#include "level/camera_rules.hpp"

#include <cmath>

namespace cupidcam::rules {

double sceneScale(int level) { return level == 3 ? 1.0 : 1.4; }

pg::Point targetPoint(pg::Point holder, pg::Point scene, pg::Point area, int level) {
    double s = sceneScale(level);
    return {holder.x + scene.x + area.x * s, holder.y + scene.y + area.y * s};
}

int photoPoints(pg::Point camera, pg::Point target) {
    double dx = std::floor(std::fabs(camera.x - target.x));
    double dy = std::floor(std::fabs(camera.y - target.y));
    // Also catches NaN: a place that cannot be measured scores nothing.
    if (!(dx < kFrameWidth) || !(dy < kFrameHeight)) return 0;
    // Whole percentages of the width and height that overlap; their product is the area share.
    int xPer = int(std::floor((kFrameWidth - dx) * 100 / kFrameWidth));
    int yPer = int(std::floor((kFrameHeight - dy) * 100 / kFrameHeight));
    int p = xPer * yPer / 100;
    return p > 0 ? p * 10 : 0;
}

bool isGood(int points) { return points > kGoodAbove; }

bool insidePointerLimits(pg::Point p) { return p.x > 95 && p.x < 905 && p.y > 75 && p.y < 575; }

bool photoAllowed(pg::Point c) { return (c.x > 111 || c.y > 70) && c.y < 587; }

Kept keepInLimits(pg::Point c) {
    Kept k{c, false};
    // Each axis is clamped separately, keeping the other's value, so (900, 600) ends at (879,
    // 587). A camera exactly on a limit is not a hit, which lets a new drag start from there.
    if (k.at.x < 111) k = {{111, k.at.y}, true};
    if (k.at.x > 879) k = {{879, k.at.y}, true};
    if (k.at.y < 70) k = {{k.at.x, 70}, true};
    if (k.at.y > 587) k = {{k.at.x, 587}, true};
    return k;
}

bool inDropZone(pg::Point c) { return c.x >= 380 && c.x <= 450 && c.y >= 280 && c.y <= 330; }

bool levelWon(int level, int correctSnap, int snapNo) {
    switch (level) {
    case 1:
    case 3: return correctSnap >= 2 && snapNo >= 2;
    case 2: return correctSnap >= 4 && snapNo >= 4;
    case 4: return correctSnap >= 4 && snapNo == 4;
    default: return false;
    }
}

}  // namespace cupidcam::rules
