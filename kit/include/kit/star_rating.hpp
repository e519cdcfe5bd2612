#pragma once
// The rating of a score against a level's target, in half-stars from 0 to 6, as the kit's
// level-win screens, level selects and level tiles show it.
#include <array>

namespace kit {

inline constexpr int kMaxHalfStars = 6;

// percent = floor(score / target * 100). A percent at or above the full mark rates 6; otherwise a
// positive score rates the first k from 1 to 5 with percent < range_arr[k], or 0 when none.
struct StarRule {
    double fullMark;
    std::array<double, 6> range_arr;   // entry 0 unused
};

// The kit rule: below 33 % 1, below 66 % 2, below 80 % 3, below 99 % 4, 99 % 5, 100 % and more 6.
inline constexpr StarRule kKitStarRule{100, {0, 33, 66, 80, 99, 100}};
// Game Cupidcam's level-win screen: the zero entries only catch negative percentages, so a
// positive target gives 2, 4 or 6.
inline constexpr StarRule kCupidcamLevelWinRule{75, {0, 0, 50, 0, 75, 0}};

// Stays in double precision all the way: an infinite quotient (target 0) rates 6 for a positive
// score, and a score or target that is not a number rates 0.
int starRating(double score, double target, const StarRule& rule = kKitStarRule);

}  // namespace kit
