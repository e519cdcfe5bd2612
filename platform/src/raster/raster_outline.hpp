#pragma once
// Filled and stroked outlines for the software raster: the rectangle fast path, the fillers,
// and the coverage cache in front of them.
#include <cstdint>
#include <vector>

#include "pg/base/geom.hpp"
#include "pg/base/path.hpp"
#include "pg/base/pixels.hpp"
#include "raster_blend.hpp"
#include "raster_cache.hpp"
#include "raster_scan.hpp"

namespace pg::raster {

// The device rectangle of a one-contour path that stays an axis-aligned rectangle through m.
bool deviceRect(const Path& p, const Matrix& m, Rect& out);

class OutlineDrawer {
public:
    // Even-odd fill of p through m in rgb at a (0..255) inside clip; returns the pixels it may
    // have changed.
    IRect fill(PixelBuffer& dst, const Path& p, const Matrix& m, const IRect& clip, std::uint32_t rgb,
               std::uint32_t a);
    // p's contours stroked at lineWidth (see addStroke).
    IRect stroke(PixelBuffer& dst, const Path& p, const Matrix& m, double lineWidth, const IRect& clip,
                 std::uint32_t rgb, std::uint32_t a);
    // From now on fill and stroke mark instead of blending (see BlendSink).
    void setMarking(bool on) { marking_ = on; }

private:
    // Device points of every contour of p.
    void transform(const Path& p, const Matrix& m);
    // Draws through the cache when the outline is small enough to keep. The key is p's own
    // points, params, m's linear part and the fraction of its translation: moved by whole
    // pixels, a shape keeps its entry. coverage(sink, clip, matrix) produces the coverage;
    // reach is how far it may stray outside the points. False when the caller should draw
    // directly.
    template <class Coverage>
    bool cached(PixelBuffer& dst, const Path& p, const Matrix& m, std::initializer_list<double> params, double reach,
                const IRect& clip, std::uint32_t rgb, std::uint32_t a, Coverage coverage, IRect& touched);

    Scanner scanner_;
    MonotoneFiller monotone_;
    CoverageCache cache_;
    std::vector<Point> points_;         // every contour, in device pixels
    std::vector<std::size_t> sizes_;    // points per contour
    std::vector<double> key_;
    std::vector<CoverageRun> runs_;
    std::vector<std::uint16_t> covers_;
    bool marking_ = false;
};

}  // namespace pg::raster
