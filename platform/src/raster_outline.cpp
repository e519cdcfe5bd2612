/*
 * Fills and strokes path outlines, keeping the coverage of small shapes so that repeats can be
 * blitted instead of scanned again. Axis-aligned rectangles are filled directly. For other shapes
 * transform() first puts the device points, contour sizes and bounds into members, and cached()
 * builds its key from them, so that order matters. When cached() declines, the same coverage
 * routine runs straight into a blending sink limited to the clip.
 */
#include "raster_outline.hpp"

#include <cmath>

#include "raster_sink.hpp"
#include "raster_stroke.hpp"

namespace pg::raster {

namespace {

// Largest outline, in device pixels, whose coverage is cached.
constexpr double kCacheable = 256;

// The device rectangle of a one-contour path that stays an axis-aligned rectangle through m.
bool deviceRect(const Path& p, const Matrix& m, Rect& out) {
    if (p.contours.size() != 1 || m.b != 0 || m.c != 0) return false;
    const auto& c = p.contours[0];
    std::size_t n = c.size();
    if (n == 5 && c[4] == c[0]) n = 4;
    if (n != 4) return false;
    // The first side decides which sides must be level; two neighbouring level sides, for
    // instance, fail the test and the path takes the general route.
    bool horizontalFirst = c[0].y == c[1].y;
    for (std::size_t i = 0; i < 4; ++i) {
        const Point& a = c[i];
        const Point& b = c[(i + 1) % 4];
        bool horizontal = (i % 2 == 0) == horizontalFirst;
        if (horizontal ? a.y != b.y : a.x != b.x) return false;
    }
    out = m.mapRect(p.bounds());
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.width) && std::isfinite(out.height);
}

// Exact-area anti-aliased rectangle.
IRect fillRect(PixelBuffer& dst, const Rect& r, const IRect& clip, std::uint32_t rgb, std::uint32_t a) {
    IRect box = outerPixels(r).intersect(clip);
    if (box.empty()) return {};
    prefetchRows(dst.pixels.data(), dst.width, box);
    auto overlap = [](double lo, double hi, int i) {
        return std::clamp(std::min(hi, i + 1.0) - std::max(lo, double(i)), 0.0, 1.0);
    };
    // Columns [innerL, innerR) are covered across their whole width; the rest are the two
    // edge columns, partly covered.
    const int innerL = std::clamp(ceilInt(clampCoord(r.x)), box.l, box.r);
    // Using innerL as the lower bound keeps the run's length from going negative: for 1.2 to 1.7,
    // innerL is 2 and the floor of 1 is raised to 2.
    const int innerR = std::clamp(floorInt(clampCoord(r.right())), innerL, box.r);
    const double fxL = overlap(r.x, r.right(), box.l), fxR = overlap(r.x, r.right(), box.r - 1);
    for (int y = box.t; y < box.b; ++y) {
        // Kept as a fraction so that the row and column shares are multiplied before the rounding
        // to whole alpha.
        double ay = a * overlap(r.y, r.bottom(), y);
        std::uint32_t* row = &dst.pixels[std::size_t(y) * std::size_t(dst.width)];
        if (innerL > box.l) row[box.l] = blendOver(row[box.l], rgb, std::uint32_t(ay * fxL + 0.5));
        blendSpan(row + innerL, innerR - innerL, rgb, std::uint32_t(ay + 0.5));
        if (innerR < box.r && box.r - 1 != box.l)
            row[box.r - 1] = blendOver(row[box.r - 1], rgb, std::uint32_t(ay * fxR + 0.5));
    }
    return box;
}

}  // namespace

// Flattens all contours into points_, with their lengths in sizes_. False means no points or a
// non-finite one; the lists are complete even then, as fill() still draws from them.
bool OutlineDrawer::transform(const Path& p, const Matrix& m) {
    points_.clear();
    sizes_.clear();
    bool finite = true;
    minX_ = minY_ = INFINITY;
    maxX_ = maxY_ = -INFINITY;
    for (const auto& c : p.contours) {
        sizes_.push_back(c.size());
        for (const Point& q : c) {
            Point d = m.apply(q);
            finite &= std::isfinite(d.x) && std::isfinite(d.y);
            minX_ = std::min(minX_, d.x), maxX_ = std::max(maxX_, d.x);
            minY_ = std::min(minY_, d.y), maxY_ = std::max(maxY_, d.y);
            points_.push_back(d);
        }
    }
    return finite && !points_.empty();
}

// Returns true when the request is settled, which includes having nothing to draw, with touched
// left as it was. On false nothing has been drawn and the caller must do it.
template <class Coverage>
bool OutlineDrawer::cached(PixelBuffer& dst, std::initializer_list<double> params, double reach, const IRect& clip,
                           std::uint32_t rgb, std::uint32_t a, Coverage coverage, IRect& touched) {
    // Written as a negated test so that NaN bounds are refused too. A 250 pixel wide fill fits,
    // but with a stroke's reach of 6 it comes to 262 and is not cached.
    if (!(maxX_ - minX_ + 2 * reach <= kCacheable && maxY_ - minY_ + 2 * reach <= kCacheable)) return false;
    // Out of reach of the clip, there is nothing to draw.
    IRect reachBox = outerPixels({minX_ - reach, minY_ - reach, maxX_ - minX_ + 2 * reach + 1, maxY_ - minY_ + 2 * reach + 1});
    if (reachBox.intersect(clip).empty()) return true;

    // Subtracting the whole-pixel origin lets copies a whole number of pixels apart share an
    // entry, while the sub-pixel part, which changes the coverage, stays in the key: left edges at
    // 10.25 and 37.25 both give 0.25.
    const int ox = floorInt(minX_), oy = floorInt(minY_);
    key_.assign(params);
    // The contour count and lengths tell apart shapes whose flat point lists are equal but split
    // differently.
    key_.push_back(double(sizes_.size()));
    for (std::size_t n : sizes_) key_.push_back(double(n));
    for (const Point& q : points_) {
        key_.push_back(q.x - ox);
        key_.push_back(q.y - oy);
    }
    const std::uint64_t h = CoverageCache::hash(key_);
    if (const CachedCoverage* hit = cache_.find(key_, h)) {
        touched = blitCoverage(dst, *hit, ox, oy, clip, rgb, a);
        return true;
    }
    // A shape the cache does not yet report as seen is drawn directly, without the cost of
    // recording it.
    if (!cache_.seen(h)) return false;
    runs_.clear();
    covers_.clear();
    RecordSink record(runs_, covers_, ox, oy);
    // Recorded within the sink's own bounds, not this call's clip, since later hits may come with
    // another clip. Colour and alpha are likewise left to the blit.
    coverage(record, record.bounds());
    const CachedCoverage& entry = cache_.insert(key_, h, runs_, covers_);
    touched = blitCoverage(dst, entry, ox, oy, clip, rgb, a);
    return true;
}

IRect OutlineDrawer::fill(PixelBuffer& dst, const Path& p, const Matrix& m, const IRect& clip, std::uint32_t rgb,
                          std::uint32_t a) {
    if (a == 0 || clip.empty()) return {};
    Rect r;
    if (deviceRect(p, m, r)) return fillRect(dst, r, clip, rgb, a);
    bool finite = transform(p, m);
    auto coverage = [&](auto& sink, const IRect& within) {
        IRect t;
        // A single contour is first offered to monotone_; if that declines, the scanner takes it.
        if (sizes_.size() == 1 && monotone_.fill(points_.data(), points_.size(), within, sink, t)) return t;
        scanner_.reset();
        std::size_t at = 0;
        for (std::size_t n : sizes_) {
            scanner_.addContour(points_.data() + at, n);
            at += n;
        }
        return scanner_.fill(within, FillRule::EvenOdd, sink);
    };
    IRect touched;
    if (finite && cached(dst, {1}, 0, clip, rgb, a, coverage, touched)) return touched;
    BlendSink sink(dst, rgb, a);
    return coverage(sink, clip);
}

IRect OutlineDrawer::stroke(PixelBuffer& dst, const Path& p, const Matrix& m, double lineWidth, const IRect& clip,
                            std::uint32_t rgb, std::uint32_t a) {
    if (a == 0 || clip.empty()) return {};
    auto coverage = [&](auto& sink, const IRect& within) {
        scanner_.reset();
        addStroke(scanner_, p, m, lineWidth);
        return scanner_.fill(within, FillRule::NonZero, sink);
    };
    IRect touched;
    // Half the device line width, at least one pixel wide as in addStroke, plus a pixel to spare.
    // Width 3 at scale 2 gives 4; a zero width gives 1.5.
    double reach = std::max(std::abs(lineWidth) * std::sqrt(std::abs(m.determinant())), 1.0) / 2 + 1;
    // transform() must run first, as cached() reads its results. The key also holds the matrix's
    // linear part and the width, because the same device points can carry differently shaped
    // strokes; the translation already shows in the points.
    if (transform(p, m) && std::isfinite(reach) &&
        cached(dst, {2, m.a, m.b, m.c, m.d, lineWidth}, reach, clip, rgb, a, coverage, touched))
        return touched;
    BlendSink sink(dst, rgb, a);
    return coverage(sink, clip);
}

}  // namespace pg::raster
