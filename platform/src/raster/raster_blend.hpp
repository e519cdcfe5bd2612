#pragma once
// Pixel arithmetic shared by the software raster's parts: whole-pixel rectangles and
// source-over blending of straight ARGB.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pg/base/geom.hpp"
#include "raster_simd.hpp"

namespace pg::raster {

// Half-open rectangle of whole device pixels.
using IRect = PixelRect;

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

// p[i] = lerpOpaque(p[i], rgb, a) for n opaque pixels.
inline void lerpSpan(std::uint32_t* p, int n, std::uint32_t rgb, std::uint32_t a) {
    int i = 0;
#if PG_SIMD
    const __m128i s = _mm_set1_epi32(int(rgb)), av = _mm_set1_epi16(short(a));
    for (; i + 4 <= n; i += 4) simd::store(p + i, simd::lerp4(simd::load(p + i), s, av, av));
#endif
    for (; i < n; ++i) p[i] = lerpOpaque(p[i], rgb, a);
}

// p[i] = lerpOpaque(p[i], rgb, alpha[i]) for n opaque pixels. Coverage is mostly empty or
// full (glyph masks, the inside of shapes): four pixels at 0 stay as they are and four at 255
// take the colour, exactly what the blend gives for them.
inline void lerpAlphas(std::uint32_t* p, const std::uint8_t* alpha, int n, std::uint32_t rgb) {
    int i = 0;
#if PG_SIMD
    const __m128i s = _mm_set1_epi32(int(rgb)), opaque = _mm_set1_epi32(int(rgb | 0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        std::uint32_t four;
        __builtin_memcpy(&four, alpha + i, 4);
        if (four == 0) continue;
        if (four == 0xFFFFFFFFu) {
            simd::store(p + i, opaque);
            continue;
        }
        __m128i lo, hi;
        simd::spread(alpha + i, lo, hi);
        simd::store(p + i, simd::lerp4(simd::load(p + i), s, lo, hi));
    }
#endif
    for (; i < n; ++i) p[i] = lerpOpaque(p[i], rgb, alpha[i]);
}

// Whether all n pixels are opaque.
inline bool allOpaque(const std::uint32_t* p, int n) {
    std::uint32_t all = 0xFFFFFFFF;
    for (int i = 0; i < n; ++i) all &= p[i];
    return (all >> 24) == 255;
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

// p[i] = blendOver(p[i], src[i], src[i]'s alpha) for n pixels. Sprites are mostly opaque or
// transparent inside: four such source pixels are a copy or nothing; four over opaque ones
// take the lerp, which is blendOver's arithmetic there.
inline void overPixels(std::uint32_t* p, const std::uint32_t* src, int n) {
    int i = 0;
#if PG_SIMD
    const __m128i ones = _mm_set1_epi32(-1), zero = _mm_setzero_si128();
    constexpr int kAlphas = 0x8888;   // the alpha byte of each pixel in a byte mask
    for (; i + 4 <= n; i += 4) {
        const __m128i s = simd::load(src + i);
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(s, ones)) & kAlphas) == kAlphas) {
            simd::store(p + i, s);
            continue;
        }
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) & kAlphas) == kAlphas) continue;
        const __m128i d = simd::load(p + i);
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(d, ones)) & kAlphas) == kAlphas) {
            simd::store(p + i, simd::lerpOwn4(d, s));
            continue;
        }
        for (int j = i; j < i + 4; ++j) p[j] = blendOver(p[j], src[j], src[j] >> 24);
    }
#endif
    for (; i < n; ++i) p[i] = blendOver(p[i], src[i], src[i] >> 24);
}

#if PG_AVX2
// overPixels eight pixels at a time.
PG_TARGET_AVX2 inline void overPixelsWide(std::uint32_t* p, const std::uint32_t* src, int n) {
    const __m256i ones = _mm256_set1_epi32(-1), zero = _mm256_setzero_si256();
    constexpr unsigned kAlphas = 0x88888888u;
    auto alphasMatch = [](__m256i v, __m256i with) PG_TARGET_AVX2 {
        return (unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, with))) & kAlphas) == kAlphas;
    };
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = simd::avx2::load(src + i);
        if (alphasMatch(s, ones)) {
            simd::avx2::store(p + i, s);
            continue;
        }
        if (alphasMatch(s, zero)) continue;
        const __m256i d = simd::avx2::load(p + i);
        if (alphasMatch(d, ones)) {
            simd::avx2::store(p + i, simd::avx2::lerpOwn8(d, s));
            continue;
        }
        for (int j = i; j < i + 8; ++j) p[j] = blendOver(p[j], src[j], src[j] >> 24);
    }
    overPixels(p + i, src + i, n - i);
}
#endif

// overPixels at the width the bitmap loops use.
inline void overPixelsAtWidth(std::uint32_t* p, const std::uint32_t* src, int n) {
#if PG_AVX2
    if (simd::wideLoops()) return overPixelsWide(p, src, n);
#endif
    overPixels(p, src, n);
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
    if (allOpaque(p, n)) {   // the usual case: no branches per pixel
        lerpSpan(p, n, rgb, a);
        return;
    }
    for (int i = 0; i < n; ++i) p[i] = blendOver(p[i], rgb, a);
}

}  // namespace pg::raster
