/*
 * Turns closed polygons into anti-aliased coverage and blends a colour through it. addContour()
 * collects edges and bounds until reset(); fill() then sweeps the sample rows, keeping the crossed
 * edges sorted by x and passing the spans between them to addSpan(). That method notes coverage in
 * area_ and delta_, and emitRow() blends each finished pixel row and zeroes what it used, so both
 * arrays are clean for the next row and the next fill.
 */
#include "raster_scan.hpp"

#include <algorithm>
#include <cmath>

namespace pg::raster {

namespace {

// Suits lists that are almost in order, like the active edges from one sample row to the next,
// where few items have to move.
template <class T, class Less>
void insertionSort(std::vector<T>& v, Less less) {
    for (std::size_t i = 1; i < v.size(); ++i) {
        T item = v[i];
        std::size_t j = i;
        for (; j > 0 && less(item, v[j - 1]); --j) v[j] = v[j - 1];
        v[j] = item;
    }
}

}  // namespace

void Scanner::reset() { edges_.clear(); }

void Scanner::addContour(const std::vector<Point>& pts, int sign) {
    std::size_t n = pts.size();
    if (n < 3) return;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& p = pts[i];
        const Point& q = pts[i + 1 == n ? 0 : i + 1];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        double px = clampCoord(p.x), py = clampCoord(p.y), qx = clampCoord(q.x), qy = clampCoord(q.y);
        // Bounds restart for as long as no edge is stored, which is why reset() can leave them
        // alone. The step that stores an edge also takes in both its ends.
        if (edges_.empty()) minX_ = maxX_ = px, minY_ = maxY_ = py;
        minX_ = std::min({minX_, px, qx}), maxX_ = std::max({maxX_, px, qx});
        minY_ = std::min({minY_, py, qy}), maxY_ = std::max({maxY_, py, qy});
        // A level edge crosses no sample row, so it adds nothing to the winding.
        if (py == qy) continue;
        // Edges are stored pointing down; dir keeps the original direction for the winding count.
        if (py < qy)
            edges_.push_back({px, py, qx, qy, sign});
        else
            edges_.push_back({qx, qy, px, py, -sign});
    }
}

IRect Scanner::fill(PixelBuffer& dst, const IRect& clip, FillRule rule, std::uint32_t rgb, std::uint32_t a) {
    if (edges_.empty() || a == 0) return {};
    IRect box = IRect{int(std::floor(minX_)), int(std::floor(minY_)), int(std::ceil(maxX_)), int(std::ceil(maxY_))}
                    .intersect(clip)
                    .intersect({0, 0, dst.width, dst.height});
    if (box.empty()) return {};

    // Edge table: each edge waits in the bucket of the first sample row it crosses. Sample s
    // lies at y = (s + 0.5) / kSub.
    const int s0 = box.t * kSub, s1 = box.b * kSub;
    bucket_.assign(std::size_t(s1 - s0), -1);
    pending_.clear();
    pendingNext_.clear();
    for (const Edge& e : edges_) {
        // First sample at or below y0, and one past the last above y1. For y 0.3 to 1.0 this gives
        // 1 and 4, so samples 1, 2 and 3. An edge starting at 1.0 begins with sample 4, so a
        // shared corner is not counted twice.
        double first = std::clamp(std::ceil(e.y0 * kSub - 0.5), double(s0), double(s1));
        double last = std::clamp(std::ceil(e.y1 * kSub - 0.5), double(s0), double(s1));
        if (first >= last) continue;
        double dxdy = (e.x1 - e.x0) / (e.y1 - e.y0);
        double sy = (first + 0.5) / kSub;
        int s = int(first);
        // x is taken at the first sample's height, not at the edge's top, so edges cut off by the
        // box start in the right place.
        pending_.push_back({e.x0 + (sy - e.y0) * dxdy, dxdy / kSub, int(last) - s, e.dir});
        // Edges of one bucket form a linked list through pendingNext_, ended by -1.
        pendingNext_.push_back(bucket_[std::size_t(s - s0)]);
        bucket_[std::size_t(s - s0)] = int(pending_.size()) - 1;
    }
    if (pending_.empty()) return {};

    // The arrays are indexed by column up to and including box.r, where a span may end, hence the
    // extra room.
    if (area_.size() < std::size_t(dst.width) + 2) {
        area_.assign(std::size_t(dst.width) + 2, 0);
        delta_.assign(std::size_t(dst.width) + 2, 0);
    }
    active_.clear();
    auto byX = [](const Active& l, const Active& r) { return l.x < r.x; };

    for (int y = box.t; y < box.b; ++y) {
        marks_.clear();
        for (int j = 0; j < kSub; ++j) {
            int slot = (y - box.t) * kSub + j;
            for (int i = bucket_[std::size_t(slot)]; i >= 0; i = pendingNext_[std::size_t(i)])
                active_.push_back(pending_[std::size_t(i)]);
            if (active_.empty()) continue;
            insertionSort(active_, byX);

            if (rule == FillRule::EvenOdd) {
                // Sorted crossings pair up as entry and exit; the bound skips a last one without a
                // partner.
                for (std::size_t i = 0; i + 1 < active_.size(); i += 2)
                    addSpan(active_[i].x, active_[i + 1].x, box.l, box.r);
            } else {
                int winding = 0;
                double start = 0;
                for (const Active& e : active_) {
                    int before = winding;
                    winding += e.dir;
                    // A span runs from where the winding leaves zero to where it returns.
                    // Directions +1, +1, -1, -1 at x 2, 4, 6, 8 give one span from 2 to 8, where
                    // even-odd gives 2 to 4 and 6 to 8.
                    if (before == 0 && winding != 0)
                        start = e.x;
                    else if (before != 0 && winding == 0)
                        addSpan(start, e.x, box.l, box.r);
                }
            }

            std::size_t kept = 0;
            for (Active& e : active_) {
                // Finished edges are dropped by compacting the list in place, which keeps its x
                // order for the next sort.
                if (--e.remaining == 0) continue;
                e.x += e.dx;
                active_[kept++] = e;
            }
            active_.resize(kept);
        }
        if (!marks_.empty()) emitRow(&dst.pixels[std::size_t(y) * std::size_t(dst.width)], box.r, rgb, a);
    }
    return box;
}

void Scanner::addSpan(double xa, double xb, int left, int right) {
    xa = std::max(xa, double(left));
    xb = std::min(xb, double(right));
    if (!(xb > xa)) return;
    // 8 bits of sub-pixel position; each sub-scanline adds at most 256 to a pixel.
    int fa = int(xa * 256 + 0.5), fb = int(xb * 256 + 0.5);
    if (fb <= fa) return;
    int ia = fa >> 8, ib = fb >> 8;
    if (ia == ib) {
        area_[std::size_t(ia)] += fb - fa;
        marks_.push_back(ia);
        return;
    }
    // Partial end columns go to area_, the full run between them to delta_ as a start and a stop.
    // A span from 2.25 to 5.5 adds 192 to area_[2] and 128 to area_[5], and puts +256 at delta_[3]
    // and -256 at delta_[5].
    area_[std::size_t(ia)] += 256 - (fa & 255);
    delta_[std::size_t(ia) + 1] += 256;
    delta_[std::size_t(ib)] -= 256;
    area_[std::size_t(ib)] += fb & 255;
    // Each column written must be marked, as emitRow() reads and clears just those. Duplicates are
    // fine; it skips them.
    marks_.push_back(ia);
    if (ia + 1 < ib) marks_.push_back(ia + 1);
    marks_.push_back(ib);
}

void Scanner::emitRow(std::uint32_t* row, int right, std::uint32_t rgb, std::uint32_t a) {
    if (marks_.size() > 32)
        std::sort(marks_.begin(), marks_.end());
    else
        insertionSort(marks_, [](int l, int r) { return l < r; });
    auto alphaOf = [a](int cov) { return std::uint32_t((int(a) * cov + kFull / 2) / kFull); };
    int cover = 0;
    int prev = -1;
    for (int x : marks_) {
        if (x == prev) continue;
        // Between two marks the coverage is constant, so the stretch is blended as one run.
        if (prev >= 0 && x > prev + 1 && cover > 0) blendSpan(row + prev + 1, x - prev - 1, rgb, alphaOf(cover));
        cover += delta_[std::size_t(x)];
        int cov = cover + area_[std::size_t(x)];
        delta_[std::size_t(x)] = 0;
        area_[std::size_t(x)] = 0;
        // A span ending exactly at the right border marks that column merely to close its run; it
        // lies outside the box and must not be painted.
        if (x < right && cov > 0) row[x] = blendOver(row[x], rgb, alphaOf(std::min(cov, kFull)));
        prev = x;
    }
}

}  // namespace pg::raster
