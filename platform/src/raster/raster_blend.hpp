#pragma once
// Pixel arithmetic shared by the software raster's parts: whole-pixel rectangles and
// source-over blending of straight ARGB.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pg/base/geom.hpp"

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

// floor and ceil for values within int range, inline (the library calls cost more than the
// pixel work of a small shape).
inline int floorInt(double v) {
    int i = int(v);
    return i - (v < i);
}
inline int ceilInt(double v) {
    int i = int(v);
    return i + (v > i);
}

// Smallest pixel rectangle holding r; nothing when r has a NaN.
inline IRect outerPixels(const Rect& r) {
    if (r.empty() || std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.right()) || std::isnan(r.bottom())) return {};
    return IRect{floorInt(clampCoord(r.x)), floorInt(clampCoord(r.y)), ceilInt(clampCoord(r.right())),
                 ceilInt(clampCoord(r.bottom()))};
}

// Asks for the rows of box to be brought into the cache, so that a small shape's rows load in
// parallel instead of one miss after another.
inline void prefetchRows(std::uint32_t* pixels, int stride, const IRect& box) {
    for (int y = box.t; y < box.b; ++y) {
        std::uint32_t* row = pixels + std::size_t(y) * std::size_t(stride);
        __builtin_prefetch(row + box.l, 1);
        __builtin_prefetch(row + box.r - 1, 1);
    }
}

// x / 255, rounded, for 0 <= x <= 65535.
inline std::uint32_t div255(std::uint32_t x) { return ((x + 128) * 257) >> 16; }

// A 0..1 factor as 0..255 (NaN counts as 0).
inline std::uint32_t unitTo255(double v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return std::uint32_t(v * 255 + 0.5);
}

// rgb at alpha a (0 < a < 255) over an opaque pixel: two channels per multiply, each
// (s * a + d * (255 - a)) / 255 rounded exactly.
inline std::uint32_t lerpOpaque(std::uint32_t dst, std::uint32_t rgb, std::uint32_t a) {
    std::uint32_t na = 255 - a;
    std::uint32_t rb = (rgb & 0xFF00FF) * a + (dst & 0xFF00FF) * na + 0x800080;
    std::uint32_t g = (rgb & 0x00FF00) * a + (dst & 0x00FF00) * na + 0x8000;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    g = ((g + ((g >> 8) & 0xFF00)) >> 8) & 0xFF00;
    return 0xFF000000u | rb | g;
}

// Source-over onto a pixel that is neither opaque nor transparent (needs divisions).
std::uint32_t blendPartial(std::uint32_t dst, std::uint32_t rgb, std::uint32_t a);

// Source-over of colour rgb (the low 24 bits) at alpha a (0..255) onto a straight-ARGB pixel.
inline std::uint32_t blendOver(std::uint32_t dst, std::uint32_t rgb, std::uint32_t a) {
    std::uint32_t da = dst >> 24;
    if (da == 255) return lerpOpaque(dst, rgb, a);   // exact for a = 0 and 255 as well
    if (a == 0) return dst;
    if (a == 255 || da == 0) return (a << 24) | (rgb & 0xFFFFFF);
    return blendPartial(dst, rgb, a);
}

// Source-over of a straight-ARGB pixel, its alpha scaled by k (0..255).
inline std::uint32_t blendPixel(std::uint32_t dst, std::uint32_t src, std::uint32_t k) {
    std::uint32_t a = k == 255 ? src >> 24 : div255((src >> 24) * k);
    return blendOver(dst, src, a);
}

// n pixels of one colour at alpha a.
inline void blendSpan(std::uint32_t* p, int n, std::uint32_t rgb, std::uint32_t a) {
    if (n < 8) {   // the edges of small shapes: loop set-up would cost more than the pixels
        for (int i = 0; i < n; ++i) p[i] = blendOver(p[i], rgb, a);
        return;
    }
    if (a == 255) {
        const std::uint32_t c = 0xFF000000u | rgb;
        for (int i = 0; i < n; ++i) p[i] = c;   // an indexed loop, which compilers vectorise
        return;
    }
    if (a == 0) return;
    std::uint32_t all = 0xFFFFFFFF;
    for (int i = 0; i < n; ++i) all &= p[i];
    if ((all >> 24) == 255) {   // all opaque, the usual case: no branches per pixel
        for (int i = 0; i < n; ++i) p[i] = lerpOpaque(p[i], rgb, a);
        return;
    }
    for (int i = 0; i < n; ++i) p[i] = blendOver(p[i], rgb, a);
}

}  // namespace pg::raster
