#include <gtest/gtest.h>

#include <cmath>

#include "util.hpp"

namespace {

struct Screen {
    double w, h, dpi;
    bool phone;
};

TEST(HostUtil, PhoneOrTabletByLongestEdgeAndDensityBucket) {
    const double nan = std::nan("");
    const Screen cases[] = {
        {800, 480, 240, true},     // 533.3 units
        {1280, 800, 160, false},   // 1280 units
        {1280, 800, 213, true},    // bucket 240: 853.3 units
        {1920, 1080, 300, true},   // exactly 960 units
        {1200, 1920, 500, true},   // order of the edges does not matter
        {2560, 1440, 281, false},  // 1280 units
        {2560, 1600, 640, false},  // no bucket above 320
        {2048, 1536, 264, false},  // bucket 240: 1365.3 units
        {320, 240, 120, true},     // 426.7 units
        {324, 200, 100, true},     // exactly 432 units
        {325, 200, 100, false},    // 433.3 units
        {800, 480, 140, false},    // 140 is still bucket 120: 1066.7 units
        {800, 480, 140.5, true},   // bucket 160: 800 units
        {1024, 600, 200, false},   // 200 is still bucket 160: 1024 units
        {1536, 1024, 200, false},  // bucket 160: 1536 units
        {1536, 1024, 201, true},   // bucket 240: exactly 1024 units
        {1536, 1024, 280, true},   // 280 is still bucket 240
        {1920, 1080, 281, true},   // bucket 320
        {320, 240, nan, false},    // a density that is not a number: a tablet
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::util::isPhone(c.w, c.h, c.dpi), c.phone) << c.w << "x" << c.h << " at " << c.dpi;
}

}  // namespace
