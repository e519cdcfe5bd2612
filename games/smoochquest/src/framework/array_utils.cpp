/*
 * Stretches one random draw over a half-open range and rounds it down.
 */
#include "framework/array_utils.hpp"

#include <cmath>

#include "pg/display/domain.hpp"

namespace smoochquest {

std::int32_t ArrayUtils::randomIntInRange(std::int32_t min, std::int32_t max) {
    double r = pg::Domain::current().random().next();
    // With min 2, max 5 and r 0.5 this is floor(2 + 1.5) = 3. Subtracting as doubles keeps a wide
    // range from overflowing.
    return std::int32_t(std::floor(double(min) + r * (double(max) - double(min))));
}

}  // namespace smoochquest
