#pragma once
// Pixel arithmetic shared by the software raster's parts: whole-pixel rectangles and
// source-over blending of straight ARGB.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pg/geom.hpp"

namespace pg::raster {

// Half-open rectangle of whole device pixels.
struct IRect {
    int l = 0, t = 0, r = 0, b = 0;

    bool empty() const { return r <= l || b <= t; }
    IRect intersect(const IRect& o) const {
        IRect x{std::max(l, o.l), std::max(t, o.t), std::min(r, o.r), std::min(b, o.b)};
        return x.empty() ? IRect{} : x;
    }
    IRect unite(const IRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(l, o.l), std::min(t, o.t), std::max(r, o.r), std::max(b, o.b)};
    }
    IRect grown(int dx, int dy) const { return empty() ? IRect{} : IRect{l - dx, t - dy, r + dx, b + dy}; }
};

// Pixel coordinates are kept within +-1e8 so that int arithmetic on them cannot overflow.
inline double clampCoord(double v) { return std::clamp(v, -1e8, 1e8); }

// Smallest pixel rectangle holding r; nothing when r has a NaN.
inline IRect outerPixels(const Rect& r) {
    if (r.empty() || std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.right()) || std::isnan(r.bottom())) return {};
    auto lo = [](double v) { return int(std::floor(clampCoord(v))); };
    auto hi = [](double v) { return int(std::ceil(clampCoord(v))); };
    return IRect{lo(r.x), lo(r.y), hi(r.right()), hi(r.bottom())};
}

// x / 255, rounded, for 0 <= x <= 65535.
inline std::uint32_t div255(std::uint32_t x) { return ((x + 128) * 257) >> 16; }

// A 0..1 factor as 0..255 (NaN counts as 0).
inline std::uint32_t unitTo255(double v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return std::uint32_t(std::lround(v * 255));
}

// Source-over of colour rgb (the low 24 bits) at alpha a (0..255) onto a straight-ARGB pixel.
inline std::uint32_t blendOver(std::uint32_t dst, std::uint32_t rgb, std::uint32_t a) {
    if (a == 0) return dst;
    std::uint32_t da = dst >> 24;
    if (a == 255 || da == 0) return (a << 24) | (rgb & 0xFFFFFF);
    std::uint32_t sr = (rgb >> 16) & 255, sg = (rgb >> 8) & 255, sb = rgb & 255;
    std::uint32_t dr = (dst >> 16) & 255, dg = (dst >> 8) & 255, db = dst & 255;
    if (da == 255) {
        std::uint32_t na = 255 - a;
        return 0xFF000000u | (div255(sr * a + dr * na) << 16) | (div255(sg * a + dg * na) << 8) |
               div255(sb * a + db * na);
    }
    std::uint32_t t = da * (255 - a);
    std::uint32_t sa = a * 255;
    std::uint32_t oa = sa + t;
    auto mix = [&](std::uint32_t s, std::uint32_t d) { return (s * sa + d * t + oa / 2) / oa; };
    return (((oa + 127) / 255) << 24) | (mix(sr, dr) << 16) | (mix(sg, dg) << 8) | mix(sb, db);
}

// Source-over of a straight-ARGB pixel, its alpha scaled by k (0..255).
inline std::uint32_t blendPixel(std::uint32_t dst, std::uint32_t src, std::uint32_t k) {
    std::uint32_t a = k == 255 ? src >> 24 : div255((src >> 24) * k);
    return blendOver(dst, src, a);
}

// n pixels of one colour at alpha a.
inline void blendSpan(std::uint32_t* p, int n, std::uint32_t rgb, std::uint32_t a) {
    if (a == 255) {
        std::fill(p, p + n, 0xFF000000u | rgb);
        return;
    }
    for (int i = 0; i < n; ++i) p[i] = blendOver(p[i], rgb, a);
}

}  // namespace pg::raster
