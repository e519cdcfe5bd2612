#pragma once
// Where the fillers' coverage goes: blended into pixels, or recorded as runs for reuse.
//
// Coverage is 0..kFullCoverage per pixel (256 for each of the kSubScanlines sub-scanlines).
// A sink is told the row first, then pixels and spans of that row from left to right.
#include <cstdint>
#include <vector>

#include "pg/base/pixels.hpp"
#include "raster_blend.hpp"

namespace pg::raster {

constexpr int kSubScanlines = 4;
constexpr int kFullCoverage = 256 * kSubScanlines;

// Alpha for a coverage of cov at full alpha a.
inline std::uint32_t alphaFor(std::uint32_t a, int cov) {
    return (a * std::uint32_t(cov) + kFullCoverage / 2) / kFullCoverage;
}

// What marking puts where a blend would leave any alpha.
constexpr std::uint32_t kMark = 0xFF000000u;

// Blends one colour at alpha a (0..255) by coverage; or, marking, sets kMark wherever the blend
// would leave the pixel with some alpha (it only ever adds alpha), which is all that a test of
// which pixels a drawing covers needs.
class BlendSink {
public:
    BlendSink(PixelBuffer& dst, std::uint32_t rgb, std::uint32_t a, bool mark = false)
        : dst_(dst), rgb_(rgb & 0xFFFFFF), a_(a), mark_(mark) {}

    IRect bounds() const { return {0, 0, dst_.width, dst_.height}; }
    void prepare(const IRect& box) { prefetchRows(dst_.pixels.data(), dst_.width, box); }
    void row(int y) { row_ = dst_.pixels.data() + std::size_t(y) * std::size_t(dst_.width); }
    void pixel(int x, int cov) {
        if (mark_) {
            if (alphaFor(a_, cov)) row_[x] = kMark;
            return;
        }
        row_[x] = blendOver(row_[x], rgb_, alphaFor(a_, cov));
    }
    void span(int x, int n, int cov) {
        if (mark_) {
            if (alphaFor(a_, cov)) fill32(row_ + x, std::size_t(n), kMark);
            return;
        }
        blendSpan(row_ + x, n, rgb_, alphaFor(a_, cov));
    }
    // n pixels of one coverage each.
    void pixels(int x, int n, const std::uint16_t* cov) {
        std::uint32_t* p = row_ + x;
        if (mark_) {
            for (int i = 0; i < n; ++i)
                if (alphaFor(a_, cov[i])) p[i] = kMark;
            return;
        }
        if (n < 4 || !allOpaque(p, n)) {
            for (int i = 0; i < n; ++i) p[i] = blendOver(p[i], rgb_, alphaFor(a_, cov[i]));
            return;
        }
        constexpr int kChunk = 64;
        std::uint8_t alpha[kChunk];
        for (int at = 0; at < n; at += kChunk) {
            const int m = std::min(kChunk, n - at);
            for (int i = 0; i < m; ++i) alpha[i] = std::uint8_t(alphaFor(a_, cov[at + i]));
            lerpAlphas(p + at, alpha, m, rgb_);
        }
    }

private:
    PixelBuffer& dst_;
    std::uint32_t rgb_, a_;
    bool mark_;
    std::uint32_t* row_ = nullptr;
};

// A run of pixels of one coverage, or of one coverage each (cov == kPerPixel, the values
// from covers[first]), relative to a recording's origin.
struct CoverageRun {
    static constexpr std::uint16_t kPerPixel = 0xFFFF;
    std::int16_t y, x, len;
    std::uint16_t cov;
    std::uint32_t first;
};

// Records coverage as runs relative to (ox, oy); neighbouring single pixels join one run.
// Only outlines that stay within kReach pixels of the origin may be recorded.
class RecordSink {
public:
    static constexpr int kReach = 1024;

    RecordSink(std::vector<CoverageRun>& runs, std::vector<std::uint16_t>& covers, int ox, int oy)
        : runs_(runs), covers_(covers), ox_(ox), oy_(oy) {}

    IRect bounds() const { return {ox_ - kReach, oy_ - kReach, ox_ + kReach, oy_ + kReach}; }
    void prepare(const IRect&) {}
    void row(int y) { y_ = std::int16_t(y - oy_); }
    void pixel(int x, int cov) {
        if (cov <= 0) return;
        auto rx = std::int16_t(x - ox_);
        if (!runs_.empty()) {
            CoverageRun& last = runs_.back();
            if (last.y == y_ && last.cov == CoverageRun::kPerPixel && last.x + last.len == rx) {
                ++last.len;
                covers_.push_back(std::uint16_t(cov));
                return;
            }
        }
        runs_.push_back({y_, rx, 1, CoverageRun::kPerPixel, std::uint32_t(covers_.size())});
        covers_.push_back(std::uint16_t(cov));
    }
    void span(int x, int n, int cov) {
        if (cov > 0) runs_.push_back({y_, std::int16_t(x - ox_), std::int16_t(n), std::uint16_t(cov), 0});
    }

private:
    std::vector<CoverageRun>& runs_;
    std::vector<std::uint16_t>& covers_;
    int ox_, oy_;
    std::int16_t y_ = 0;
};

// Blends, inside clip, coverage made as a RecordSink at (0, 0) would take it, placed at
// (ox, oy): the pixels are those of the recording replayed there.
class PlacedSink {
public:
    PlacedSink(BlendSink& to, int ox, int oy, const IRect& clip) : to_(to), ox_(ox), oy_(oy), clip_(clip) {}

    IRect bounds() const { return {-RecordSink::kReach, -RecordSink::kReach, RecordSink::kReach, RecordSink::kReach}; }
    void prepare(const IRect& box) { to_.prepare(IRect{box.l + ox_, box.t + oy_, box.r + ox_, box.b + oy_}.intersect(clip_)); }
    void row(int y) {
        inside_ = y + oy_ >= clip_.t && y + oy_ < clip_.b;
        if (inside_) to_.row(y + oy_);
    }
    void pixel(int x, int cov) {
        x += ox_;
        if (inside_ && x >= clip_.l && x < clip_.r) to_.pixel(x, cov);
    }
    void span(int x, int n, int cov) {
        if (!inside_) return;
        int l = std::max(x + ox_, clip_.l), r = std::min(x + ox_ + n, clip_.r);
        if (r > l) to_.span(l, r - l, cov);
    }

private:
    BlendSink& to_;
    int ox_, oy_;
    IRect clip_;
    bool inside_ = false;
};

}  // namespace pg::raster
