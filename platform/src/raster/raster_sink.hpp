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

// Blends one colour at alpha a (0..255) by coverage.
class BlendSink {
public:
    BlendSink(PixelBuffer& dst, std::uint32_t rgb, std::uint32_t a) : dst_(dst), rgb_(rgb & 0xFFFFFF), a_(a) {}

    IRect bounds() const { return {0, 0, dst_.width, dst_.height}; }
    void prepare(const IRect& box) { prefetchRows(dst_.pixels.data(), dst_.width, box); }
    void row(int y) { row_ = dst_.pixels.data() + std::size_t(y) * std::size_t(dst_.width); }
    void pixel(int x, int cov) { row_[x] = blendOver(row_[x], rgb_, alphaFor(a_, cov)); }
    void span(int x, int n, int cov) { blendSpan(row_ + x, n, rgb_, alphaFor(a_, cov)); }

private:
    PixelBuffer& dst_;
    std::uint32_t rgb_, a_;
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

}  // namespace pg::raster
