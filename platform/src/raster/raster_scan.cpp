/*
 * Turns outlines into anti-aliased coverage by cutting each pixel row into kSub sample lines,
 * measuring the covered spans on each in 1/256 pixels and summing their lengths per column.
 * Scanner takes several contours and either fill rule: reset, addContour for each, then fill,
 * which keeps the edges crossing the current sample sorted by x. MonotoneFiller handles a single
 * outline with just two sides and returns false for others, so that the caller can turn to
 * Scanner. Both call the sink's prepare first, then row before that row's pixels and spans.
 */
#include "raster_scan.hpp"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace pg::raster {

namespace {

constexpr int kSub = kSubScanlines;
constexpr int kFull = kFullCoverage;

template <class T, class Less>
void insertionSort(std::vector<T>& v, Less less) {
    for (std::size_t i = 1; i < v.size(); ++i) {
        T item = v[i];
        std::size_t j = i;
        for (; j > 0 && less(item, v[j - 1]); --j) v[j] = v[j - 1];
        v[j] = item;
    }
}

// Sample s lies at y = (s + 0.5) / kSub; the first sample at or below y.
int sampleAt(double y) { return ceilInt(y * kSub - 0.5); }

}  // namespace

void Scanner::reset() { edges_.clear(); }

// Stores a contour, closed from its last point to its first, as edges that all run towards larger
// y. dir keeps the original direction for the winding count, and a sign of -1 turns the whole
// contour round.
void Scanner::addContour(const Point* pts, std::size_t n, int sign) {
    if (n < 3) return;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& p = pts[i];
        const Point& q = pts[i + 1 == n ? 0 : i + 1];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        double px = clampCoord(p.x), py = clampCoord(p.y), qx = clampCoord(q.x), qy = clampCoord(q.y);
        // Until an edge is stored the bounds start afresh here, so reset has to clear only the
        // edges.
        if (edges_.empty()) minX_ = maxX_ = px, minY_ = maxY_ = py;
        minX_ = std::min({minX_, px, qx}), maxX_ = std::max({maxX_, px, qx});
        minY_ = std::min({minY_, py, qy}), maxY_ = std::max({maxY_, py, qy});
        if (py == qy) continue;
        if (py < qy)
            edges_.push_back({px, py, qx, qy, sign});
        else
            edges_.push_back({qx, qy, px, py, -sign});
    }
}

template <class Sink>
IRect Scanner::fill(const IRect& clip, FillRule rule, Sink& sink) {
    if (edges_.empty()) return {};
    IRect box = IRect{floorInt(minX_), floorInt(minY_), ceilInt(maxX_), ceilInt(maxY_)}
                    .intersect(clip)
                    .intersect(sink.bounds());
    if (box.empty()) return {};

    // Edge table: each edge waits in the bucket of the first sample it crosses.
    const int s0 = box.t * kSub, s1 = box.b * kSub;
    bucket_.assign(std::size_t(s1 - s0), -1);
    pending_.clear();
    pendingNext_.clear();
    for (const Edge& e : edges_) {
        // The edge owns the samples from first up to but not including last. Where two edges meet,
        // one ends at the sample the other begins at, so none is counted twice or missed. An edge
        // that slips between two samples owns none.
        int first = std::clamp(sampleAt(e.y0), s0, s1);
        int last = std::clamp(sampleAt(e.y1), s0, s1);
        if (first >= last) continue;
        double dxdy = (e.x1 - e.x0) / (e.y1 - e.y0);
        double sy = (first + 0.5) / kSub;
        pending_.push_back({e.x0 + (sy - e.y0) * dxdy, dxdy / kSub, last - first, e.dir});
        pendingNext_.push_back(bucket_[std::size_t(first - s0)]);
        bucket_[std::size_t(first - s0)] = int(pending_.size()) - 1;
    }
    if (pending_.empty()) return {};
    sink.prepare(box);

    // Columns are counted from box.l.
    const std::size_t cols = std::size_t(box.r - box.l) + 2;
    // The arrays hold zeros between fills because each row clears the columns it used, so they are
    // set only when they must grow. A span ending at the right edge of the box writes column box.r
    // - box.l, one past the last pixel, which is why cols exceeds the width.
    if (area_.size() < cols) {
        area_.assign(cols, 0);
        delta_.assign(cols, 0);
        marks_.assign((cols + 63) / 64, 0);
    }
    int* const area = area_.data();
    int* const delta = delta_.data();
    std::uint64_t* const marks = marks_.data();
    int markLo = INT_MAX, markHi = -1;   // range of words of marks in use
    auto mark = [&](int c) {
        marks[c >> 6] |= std::uint64_t(1) << (c & 63);
        markLo = std::min(markLo, c >> 6);
        markHi = std::max(markHi, c >> 6);
    };
    const double left = box.l, right = box.r;
    auto addSpan = [&](double xa, double xb) {
        xa = std::max(xa, left) - left;
        xb = std::min(xb, right) - left;
        if (!(xb > xa)) return;
        // 8 bits of sub-pixel position; each sub-scanline adds at most 256 to a pixel.
        int fa = int(xa * 256 + 0.5), fb = int(xb * 256 + 0.5);
        if (fb <= fa) return;
        int ia = fa >> 8, ib = fb >> 8;
        mark(ia);
        if (ia == ib) {
            area[ia] += fb - fa;
            return;
        }
        // A span from 1.25 to 3.5 has fa 320 and fb 896: column 1 gets 192, column 3 gets 128, and
        // delta raises the cover by 256 at column 2 and lowers it again at column 3. Together that
        // is 576, or 2.25 pixels.
        area[ia] += 256 - (fa & 255);
        delta[ia + 1] += 256;
        delta[ib] -= 256;
        area[ib] += fb & 255;
        mark(ia + 1);
        mark(ib);
    };

    active_.clear();
    auto byX = [](const Active& l, const Active& r) { return l.x < r.x; };
    const int width = box.r - box.l;
    for (int y = box.t; y < box.b; ++y) {
        for (int j = 0; j < kSub; ++j) {
            int slot = (y - box.t) * kSub + j;
            for (int i = bucket_[std::size_t(slot)]; i >= 0; i = pendingNext_[std::size_t(i)])
                active_.push_back(pending_[std::size_t(i)]);
            if (active_.empty()) continue;
            insertionSort(active_, byX);

            if (rule == FillRule::EvenOdd) {
                // An unpaired last edge, possible when addContour dropped a non-finite one, draws
                // nothing.
                for (std::size_t i = 0; i + 1 < active_.size(); i += 2) addSpan(active_[i].x, active_[i + 1].x);
            } else {
                // A span opens where the winding leaves 0 and closes where it returns. Crossings
                // at 2, 4, 6 and 8 with dirs 1, 1, -1, -1 give the one span 2 to 8, so overlapping
                // parts count once.
                int winding = 0;
                double start = 0;
                for (const Active& e : active_) {
                    int before = winding;
                    winding += e.dir;
                    if (before == 0 && winding != 0)
                        start = e.x;
                    else if (before != 0 && winding == 0)
                        addSpan(start, e.x);
                }
            }

            // Edges past their last sample drop out; the others step to the next sample and close
            // up in order, which keeps the next sort short.
            std::size_t kept = 0;
            for (Active& e : active_) {
                if (--e.remaining == 0) continue;
                e.x += e.dx;
                active_[kept++] = e;
            }
            active_.resize(kept);
        }
        if (markHi < 0) continue;

        // Walk the touched columns in order: each is a pixel of its own, the gaps between them
        // spans of constant coverage.
        sink.row(y);
        int cover = 0, prev = -1;
        for (int w = markLo; w <= markHi; ++w) {
            std::uint64_t bits = marks[w];
            marks[w] = 0;
            while (bits) {
                int c = w * 64 + std::countr_zero(bits);
                bits &= bits - 1;
                // delta is non-zero only in marked columns, so cover cannot change inside a gap.
                if (prev >= 0 && c > prev + 1 && cover > 0) sink.span(box.l + prev + 1, c - prev - 1, cover);
                cover += delta[c];
                int cov = std::min(cover + area[c], kFull);
                delta[c] = 0;
                area[c] = 0;
                if (c < width && cov > 0) sink.pixel(box.l + c, cov);
                prev = c;
            }
        }
        markLo = INT_MAX;
        markHi = -1;
    }
    return box;
}

// Each sample line crosses such an outline just twice, so even-odd and non-zero fills are the same
// and no sorting is needed. False means nothing was drawn; true with touched empty means there was
// nothing to draw.
template <class Sink>
bool MonotoneFiller::fill(const Point* pts, std::size_t count, const IRect& clip, Sink& sink, IRect& touched) {
    const int n = int(count);
    if (n < 3) return false;
    int top = 0, bottom = 0;
    double yTop = pts[0].y, yBottom = pts[0].y, minX = pts[0].x, maxX = pts[0].x;
    bool sane = true;
    // Walking round the outline, y may turn between rising and falling only twice.
    int turns = 0, firstSign = 0, lastSign = 0;
    for (int i = 0; i < n; ++i) {
        const Point& p = pts[i];
        // Up to 4e6, a coordinate times 256 is about 1.02e9 and fits the int positions kept in
        // xs_.
        sane &= std::abs(p.x) <= 4e6 && std::abs(p.y) <= 4e6;   // false for NaN too
        if (p.y < yTop) yTop = p.y, top = i;
        if (p.y > yBottom) yBottom = p.y, bottom = i;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        double dy = pts[i + 1 == n ? 0 : i + 1].y - p.y;
        int sign = (dy > 0) - (dy < 0);
        // Level edges do not count as turns: a rectangle with signs 0, 1, 0, -1 makes one turn in
        // the loop and one at the wrap.
        if (sign == 0) continue;
        if (firstSign == 0) firstSign = sign;
        turns += lastSign != 0 && sign != lastSign;
        lastSign = sign;
    }
    turns += firstSign != lastSign;   // the wrap from the last edge back to the first
    if (!sane || turns > 2) return false;

    touched = {};
    IRect box = IRect{floorInt(minX), floorInt(yTop), ceilInt(maxX), ceilInt(yBottom)}
                    .intersect(clip)
                    .intersect(sink.bounds());
    if (box.empty()) return true;
    const int sFirst = std::max(sampleAt(yTop), box.t * kSub), sEnd = std::min(sampleAt(yBottom), box.b * kSub);
    const int samples = sEnd - sFirst;
    if (samples <= 0) return true;
    touched = box;
    sink.prepare(box);

    // The x of both sides at every sample, in 1/256 pixels: one side walks forwards round the
    // outline from the top, the other backwards, each edge filling the samples it spans.
    // A row's last samples may read kSub entries past the end.
    xs_.assign(2 * std::size_t(samples + kSub), 0);
    int* const xa = xs_.data();
    int* const xb = xs_.data() + samples + kSub;
    auto wrap = [n](int i) { return i < 0 ? i + n : i >= n ? i - n : i; };
    for (int side = 0; side < 2; ++side) {
        int* out = side == 0 ? xa : xb;
        const int step = side == 0 ? 1 : -1;
        int from = sFirst;
        for (int i = top; from < sEnd && i != bottom; i = wrap(i + step)) {
            const Point& p = pts[i];
            const Point& q = pts[wrap(i + step)];
            int to = std::min(sampleAt(q.y), sEnd);
            // This passes over level edges and those that end before the next sample to fill. What
            // remains crosses a sample, so q.y is greater than p.y and the divisor is not zero.
            if (to <= from) continue;
            double slope = (q.x - p.x) / (q.y - p.y);
            double x = p.x + ((from + 0.5) / kSub - p.y) * slope;
            std::int64_t fx = std::int64_t(x * 65536), dx = std::int64_t(slope * (65536.0 / kSub));
            // fx has 16 fraction bits to keep the error of repeated adding small; the shift leaves
            // 1/256 pixels.
            for (int k = from; k < to; ++k, fx += dx) out[k - sFirst] = int(fx >> 8);
            from = to;
        }
    }
    // Coverage steps by column counted from box.l, zero between rows.
    if (acc_.size() < std::size_t(box.r - box.l) + 2) acc_.assign(std::size_t(box.r - box.l) + 2, 0);
    int* const accBase = acc_.data();
    auto acc = [&](int x) -> int& { return accBase[x - box.l]; };

    const int clipL = box.l * 256, clipR = box.r * 256;
    for (int s = sFirst; s < sEnd;) {
        const int y = s / kSub, rowEnd = std::min(sEnd, (y + 1) * kSub);
        // The row's spans, without branches: every sample is written, the empty ones (outside
        // the outline or the clip) are not counted.
        int ls[kSub], rs[kSub];
        int spans = 0;
        int lMin = INT_MAX, lMax = INT_MIN, rMin = INT_MAX, rMax = INT_MIN;
        for (int j = 0; j < kSub; ++j) {
            int u = xa[s - sFirst + j], v = xb[s - sFirst + j];
            int l = std::max(std::min(u, v), clipL), r = std::min(std::max(u, v), clipR);
            bool present = s + j < rowEnd && r > l;
            // An empty sample does not advance spans, so the next one overwrites its slot.
            ls[spans] = l, rs[spans] = r;
            spans += present;
            lMin = present ? std::min(lMin, l) : lMin, lMax = present ? std::max(lMax, l) : lMax;
            rMin = present ? std::min(rMin, r) : rMin, rMax = present ? std::max(rMax, r) : rMax;
        }
        s = rowEnd;
        if (spans == 0) continue;
        sink.row(y);

        // Every span covers [ceil(lMax), floor(rMin)) completely.
        int innerL = (lMax + 255) >> 8, innerR = rMin >> 8;
        int outerL = lMin >> 8, outerR = (rMax + 255) >> 8;
        // No column is covered in full by every span, so each pixel sums its overlaps directly;
        // the sum can be 0 between spans that lie apart.
        if (innerL >= innerR) {
            for (int x = outerL; x < outerR; ++x) {
                int x0 = x * 256, x1 = x0 + 256, cov = 0;
                for (int j = 0; j < spans; ++j) cov += std::max(0, std::min(rs[j], x1) - std::max(ls[j], x0));
                sink.pixel(x, cov);
            }
            continue;
        }
        // Either side of the inside, coverage changes only where a span ends: accumulate those
        // steps, then walk the few edge pixels once.
        for (int j = 0; j < spans; ++j) {
            // A span start at 300 adds 212 to column 1 and 44 to column 2, so the running sum
            // reaches 256 there. An end at 1000 takes 24 off at column 3 and 232 at column 4.
            // Steps at or past innerL on the left, or outerR on the right, are not stored.
            int ia = ls[j] >> 8, fa = ls[j] & 255, ib = rs[j] >> 8, fb = rs[j] & 255;
            if (ia < innerL) acc(ia) += 256 - fa;
            if (ia + 1 < innerL) acc(ia + 1) += fa;
            if (ib < outerR) acc(ib) += fb - 256;
            if (ib + 1 < outerR) acc(ib + 1) -= fb;
        }
        int cov = 0;
        for (int x = outerL; x < innerL; ++x) {
            cov += acc(x);
            acc(x) = 0;
            sink.pixel(x, cov);
        }
        sink.span(innerL, innerR - innerL, spans * 256);
        // The left steps falling on innerL were not stored, so the sum restarts from the row's
        // full value and the right steps bring it down.
        cov = spans * 256;
        for (int x = innerR; x < outerR; ++x) {
            cov += acc(x);
            acc(x) = 0;
            sink.pixel(x, cov);
        }
    }
    return true;
}

template IRect Scanner::fill(const IRect&, FillRule, BlendSink&);
template IRect Scanner::fill(const IRect&, FillRule, RecordSink&);
template bool MonotoneFiller::fill(const Point*, std::size_t, const IRect&, BlendSink&, IRect&);
template bool MonotoneFiller::fill(const Point*, std::size_t, const IRect&, RecordSink&, IRect&);

}  // namespace pg::raster
