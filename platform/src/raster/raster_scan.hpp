#pragma once
// Scanline polygon filling of the software raster: kSubScanlines sub-scanlines per pixel row,
// exact horizontal coverage, into a sink (raster_sink.hpp).
//
// Scanner is the general filler: edges are gathered in device space, bucketed by the first
// sub-scanline they cross (the edge table), and swept row by row. Coverage is accumulated per
// column and the touched columns are kept in a bit set, so the inside of a row goes out as
// whole spans. MonotoneFiller is the fast path for a single contour that every horizontal line
// crosses at most twice (ellipses, rounded and rotated rectangles, convex polygons).
#include <cstdint>
#include <vector>

#include "pg/base/geom.hpp"
#include "raster_blend.hpp"
#include "raster_sink.hpp"

namespace pg::raster {

enum class FillRule { EvenOdd, NonZero };

class Scanner {
public:
    void reset();
    // A closed polygon in device pixels. sign (+1/-1) scales its winding, so that unions under
    // the non-zero rule can count every contour the same way round.
    void addContour(const Point* pts, std::size_t n, int sign = 1);
    void addContour(const std::vector<Point>& pts, int sign = 1) { addContour(pts.data(), pts.size(), sign); }
    // Sends the coverage inside clip (and the sink's bounds) to sink; returns the pixel
    // rectangle it may have touched.
    template <class Sink>
    IRect fill(const IRect& clip, FillRule rule, Sink& sink);

private:
    struct Edge {
        double x0, y0, x1, y1;   // y0 < y1
        int dir;
    };
    struct Active {
        double x, dx;
        int remaining;
        int dir;
    };

    std::vector<Edge> edges_;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;

    std::vector<Active> pending_;     // edges waiting for their first sub-scanline
    std::vector<int> pendingNext_;
    std::vector<int> bucket_;         // first pending edge per sub-scanline, -1 for none
    std::vector<Active> active_;
    std::vector<int> area_, delta_;   // per column of the box, cleared as each row goes out
    std::vector<std::uint64_t> marks_;   // columns touched in the current row
};

class MonotoneFiller {
public:
    // Fills the polygon pts (device pixels) when every horizontal line crosses its outline at
    // most twice, where even-odd and non-zero agree; false (nothing sent) for any other.
    template <class Sink>
    bool fill(const Point* pts, std::size_t n, const IRect& clip, Sink& sink, IRect& touched);

private:
    std::vector<int> xs_;    // per sample, the x of each side
    std::vector<int> acc_;   // per column of the box, coverage steps of the current row
};

}  // namespace pg::raster
