#pragma once
// Scanline polygon filler of the software raster.
//
// Edges are gathered in device space, bucketed by the first sub-scanline they cross (the edge
// table), then swept row by row with kSub sub-scanlines per pixel and exact horizontal coverage.
// Coverage is accumulated sparsely, so the inside of a row is blended as whole runs.
#include <cstdint>
#include <vector>

#include "pg/geom.hpp"
#include "pg/pixels.hpp"
#include "raster_blend.hpp"

namespace pg::raster {

enum class FillRule { EvenOdd, NonZero };

class Scanner {
public:
    void reset();
    // A closed polygon in device pixels. sign (+1/-1) scales its winding, so that unions under
    // the non-zero rule can count every contour the same way round.
    void addContour(const std::vector<Point>& pts, int sign = 1);
    // Blends rgb at alpha a (0..255) by coverage into dst inside clip; returns the pixel
    // rectangle that may have changed.
    IRect fill(PixelBuffer& dst, const IRect& clip, FillRule rule, std::uint32_t rgb, std::uint32_t a);

private:
    static constexpr int kSub = 4;
    static constexpr int kFull = 256 * kSub;

    struct Edge {
        double x0, y0, x1, y1;   // y0 < y1
        int dir;
    };
    struct Active {
        double x, dx;
        int remaining;
        int dir;
    };

    void addSpan(double xa, double xb, int left, int right);
    void emitRow(std::uint32_t* row, int right, std::uint32_t rgb, std::uint32_t a);

    std::vector<Edge> edges_;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;

    std::vector<Active> pending_;     // edges waiting for their first sub-scanline
    std::vector<int> pendingNext_;
    std::vector<int> bucket_;         // first pending edge per sub-scanline, -1 for none
    std::vector<Active> active_;
    std::vector<int> area_, delta_;   // per column, cleared as the row is emitted
    std::vector<int> marks_;          // columns touched in the current row
};

}  // namespace pg::raster
