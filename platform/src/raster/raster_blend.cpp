/*
 * Blends a colour source-over onto a translucent straight-ARGB pixel, dividing by the combined
 * alpha.
 */
#include "raster_blend.hpp"

namespace pg::raster {

std::uint32_t blendPartial(std::uint32_t dst, std::uint32_t rgb, std::uint32_t a) {
    std::uint32_t da = dst >> 24;
    std::uint32_t t = da * (255 - a);   // the destination's weight, in 255ths squared
    std::uint32_t sa = a * 255;
    // Must not be zero, as mix divides by it. Alpha 128 over 128 gives 32640 + 16256 = 48896,
    // stored as 192.
    std::uint32_t oa = sa + t;
    auto mix = [&](int shift) {
        std::uint32_t s = (rgb >> shift) & 255, d = (dst >> shift) & 255;
        return ((s * sa + d * t + oa / 2) / oa) << shift;
    };
    return (((oa + 127) / 255) << 24) | mix(16) | mix(8) | mix(0);
}

}  // namespace pg::raster
