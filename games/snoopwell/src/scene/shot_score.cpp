#include "scene/shot_score.hpp"

#include <algorithm>
#include <cmath>

namespace snoopwell {

namespace {
// Halves go up, as the scores have always been rounded.
double roundHalfUp(double v) { return std::floor(v + 0.5); }
}  // namespace

int shotScore(double r) {
    // The order of the operations fixes the results at the edges (50.6 gives 50, 50.7 gives 49).
    double a = (100 - r) * 25 / 100;
    double b = std::abs(a) * 10;
    double s = std::min(roundHalfUp(b), 250.0);
    s = roundHalfUp(100 * s / 250);
    return std::isfinite(s) ? int(s) : 0;
}

double tutorialValue(double r) { return 100 - r; }

bool tutorialGood(double value) { return value > 50 && value < 101; }

double aimDistance(double vx, double vy, double tx, double ty) {
    double dx = std::abs(vx + kAimX - tx);
    double dy = std::abs(vy + kAimY - ty);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace snoopwell
