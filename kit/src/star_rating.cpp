/*
 * Rates a score in half stars by its floored percentage of the target: kMaxHalfStars from fullMark
 * on, otherwise the number of the first limit above it.
 */
#include "kit/star_rating.hpp"

#include <cmath>

namespace kit {

int starRating(double score, double target, const StarRule& rule) {
    double percent = std::floor(score / target * 100);
    if (percent >= rule.fullMark) return kMaxHalfStars;
    if (!(score > 0)) return 0;
    for (int k = 1; k <= 5; ++k)
        if (percent < rule.range_arr[std::size_t(k)]) return k;
    return 0;
}

}  // namespace kit
