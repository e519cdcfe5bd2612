#include "raster_outline.hpp"

#include <cmath>

#include "raster_sink.hpp"
#include "raster_stroke.hpp"

namespace pg::raster {

namespace {

// Largest outline, in device pixels, whose coverage is cached.
constexpr double kCacheable = 256;

}  // namespace

bool deviceRect(const Path& p, const Matrix& m, Rect& out) {
    if (p.contours.size() != 1 || m.b != 0 || m.c != 0) return false;
    const auto& c = p.contours[0];
    std::size_t n = c.size();
    if (n == 5 && c[4] == c[0]) n = 4;
    if (n != 4) return false;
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

namespace {

// Exact-area anti-aliased rectangle.
IRect fillRect(PixelBuffer& dst, const Rect& r, const IRect& clip, std::uint32_t rgb, std::uint32_t a, bool mark) {
    IRect box = outerPixels(r).intersect(clip);
    if (box.empty()) return {};
    prefetchRows(dst.pixels.data(), dst.width, box);
    auto overlap = [](double lo, double hi, int i) {
        return std::clamp(std::min(hi, i + 1.0) - std::max(lo, double(i)), 0.0, 1.0);
    };
    // Columns [innerL, innerR) are covered across their whole width; the rest are the two
    // edge columns, partly covered. A rectangle within one column has only the left one
    // (innerR is clamped to innerL past it), so each edge column is drawn once.
    const int innerL = std::clamp(ceilInt(clampCoord(r.x)), box.l, box.r);
    const int innerR = std::clamp(floorInt(clampCoord(r.right())), innerL, box.r);
    const double fxL = overlap(r.x, r.right(), box.l), fxR = overlap(r.x, r.right(), box.r - 1);
    for (int y = box.t; y < box.b; ++y) {
        double ay = a * overlap(r.y, r.bottom(), y);
        std::uint32_t* row = &dst.pixels[std::size_t(y) * std::size_t(dst.width)];
        auto blend = [&](int x, int n, std::uint32_t alpha) {
            if (!mark) return blendSpan(row + x, n, rgb, alpha);
            if (alpha) fill32(row + x, std::size_t(n), kMark);
        };
        if (innerL > box.l) blend(box.l, 1, std::uint32_t(ay * fxL + 0.5));
        blend(innerL, innerR - innerL, std::uint32_t(ay + 0.5));
        if (innerR < box.r) blend(box.r - 1, 1, std::uint32_t(ay * fxR + 0.5));
    }
    return box;
}

}  // namespace

void OutlineDrawer::transform(const Path& p, const Matrix& m) {
    points_.clear();
    sizes_.clear();
    for (const auto& c : p.contours) {
        sizes_.push_back(c.size());
        for (const Point& q : c) points_.push_back(m.apply(q));
    }
}

template <class Coverage>
bool OutlineDrawer::cached(PixelBuffer& dst, const Path& p, const Matrix& m, std::initializer_list<double> params,
                           double reach, const IRect& clip, std::uint32_t rgb, std::uint32_t a, Coverage coverage,
                           IRect& touched) {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& c : p.contours)
        for (const Point& q : c) {
            minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
        }
    const Rect device = m.mapRect({minX, minY, maxX - minX, maxY - minY});
    if (!(std::abs(device.x) < 1e8 && std::abs(device.y) < 1e8)) return false;
    // The origin is the outline's own top-left pixel, not its transform's: art is often drawn
    // in place, far from the origin of its clip, and the recording reaches only so far.
    const int ox = floorInt(device.x), oy = floorInt(device.y);
    const Matrix local{m.a, m.b, m.c, m.d, m.tx - ox, m.ty - oy};
    key_.assign(params);
    key_.insert(key_.end(), {local.a, local.b, local.c, local.d, local.tx, local.ty, double(p.contours.size())});
    for (const auto& c : p.contours) key_.push_back(double(c.size()));
    for (const auto& c : p.contours)
        for (const Point& q : c) {
            key_.push_back(q.x);
            key_.push_back(q.y);
        }
    if (!(device.width + 2 * reach <= kCacheable && device.height + 2 * reach <= kCacheable)) return false;
    // Out of reach of the clip, there is nothing to draw.
    IRect reachBox =
        outerPixels({device.x - reach, device.y - reach, device.width + 2 * reach, device.height + 2 * reach});
    if (reachBox.intersect(clip).empty()) return true;

    const std::uint64_t h = CoverageCache::hash(key_);
    const CachedCoverage* entry = cache_.find(key_, h);
    if (!entry && !cache_.seen(h)) {
        // Made exactly as a recording would be, unclipped, so that the pixels are the same
        // whether or not the coverage is kept and whatever the clip: a frame redrawn in part
        // matches a whole one.
        BlendSink blend(dst, rgb, a, marking_);
        PlacedSink placed(blend, ox, oy, clip.intersect(blend.bounds()));
        IRect t = coverage(placed, placed.bounds(), local);
        touched = IRect{t.l + ox, t.t + oy, t.r + ox, t.b + oy}.intersect(clip);
        return true;
    }
    if (!entry) {
        runs_.clear();
        covers_.clear();
        RecordSink record(runs_, covers_, 0, 0);
        coverage(record, record.bounds(), local);
        entry = &cache_.insert(key_, h, runs_, covers_);
    }
    touched = blitCoverage(dst, *entry, ox, oy, clip, rgb, a, marking_);
    return true;
}

IRect OutlineDrawer::fill(PixelBuffer& dst, const Path& p, const Matrix& m, const IRect& clip, std::uint32_t rgb,
                          std::uint32_t a) {
    if (a == 0 || clip.empty()) return {};
    Rect r;
    if (deviceRect(p, m, r)) return fillRect(dst, r, clip, rgb, a, marking_);
    auto coverage = [&](auto& sink, const IRect& within, const Matrix& to) {
        transform(p, to);
        IRect t;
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
    if (cached(dst, p, m, {1}, 0, clip, rgb, a, coverage, touched)) return touched;
    BlendSink sink(dst, rgb, a, marking_);
    return coverage(sink, clip, m);
}

IRect OutlineDrawer::stroke(PixelBuffer& dst, const Path& p, const Matrix& m, double lineWidth, const IRect& clip,
                            std::uint32_t rgb, std::uint32_t a) {
    if (a == 0 || clip.empty()) return {};
    auto coverage = [&](auto& sink, const IRect& within, const Matrix& to) {
        scanner_.reset();
        addStroke(scanner_, p, to, lineWidth);
        return scanner_.fill(within, FillRule::NonZero, sink);
    };
    IRect touched;
    double reach = std::max(std::abs(lineWidth) * std::sqrt(std::abs(m.determinant())), 1.0) / 2 + 1;
    if (std::isfinite(reach) && cached(dst, p, m, {2, lineWidth}, reach, clip, rgb, a, coverage, touched))
        return touched;
    BlendSink sink(dst, rgb, a, marking_);
    return coverage(sink, clip, m);
}

}  // namespace pg::raster
