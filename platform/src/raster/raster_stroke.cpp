#include "raster_stroke.hpp"

#include <cmath>
#include <vector>

namespace pg::raster {

namespace {

int orientation(const std::vector<Point>& pts) {
    double area = 0;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        area += (pts[j].x - pts[i].x) * (pts[j].y + pts[i].y);
    return area < 0 ? -1 : 1;
}

// A convex contour strokes as one ring: the outline pushed out by half (round at the corners)
// and pulled in by half (mitred), far fewer edges than a piece per segment. False when the
// contour is not convex or too small for the inner outline to stay the same shape.
bool addConvexRing(Scanner& scanner, const std::vector<Point>& pts, const Matrix& m, double half, double tolerance) {
    const std::size_t n = pts.size();
    if (n < 3) return false;
    std::vector<Point> out(n);   // unit outward normal of each edge i (from pts[i] to pts[i + 1])
    int turn = 0, yTurns = 0, lastDy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        const Point& c = pts[(i + 2) % n];
        double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        int t = (cross > 0) - (cross < 0);
        if (t != 0 && turn != 0 && t != turn) return false;
        if (t != 0) turn = t;
        int dy = (b.y > a.y) - (b.y < a.y);
        if (dy != 0 && lastDy != 0 && dy != lastDy) ++yTurns;
        if (dy != 0) lastDy = dy;
        double len = std::hypot(b.x - a.x, b.y - a.y);
        out[i] = {(b.y - a.y) / len, -(b.x - a.x) / len};
    }
    // Turning one way only, and round just once (y changes direction twice).
    if (turn == 0 || yTurns > 2) return false;
    if (turn < 0)
        for (Point& o : out) o = {-o.x, -o.y};

    std::vector<Point> outer, inner;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& v = pts[(i + 1) % n];   // the corner between edges i and i + 1
        const Point& n0 = out[i];
        const Point& n1 = out[(i + 1) % n];
        double a0 = std::atan2(n0.y, n0.x);
        double a1 = a0 + std::remainder(std::atan2(n1.y, n1.x) - a0, 2 * M_PI);
        appendArc(outer, v.x, v.y, half, half, a0, a1, tolerance);
        double k = 1 + n0.x * n1.x + n0.y * n1.y;
        if (k < 0.1) return false;   // too sharp a corner for a mitre
        inner.push_back({v.x - half * (n0.x + n1.x) / k, v.y - half * (n0.y + n1.y) / k});
    }
    // Pulled in too far, an inner edge turns round.
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = pts[(i + 1) % n];
        const Point& b = pts[(i + 2) % n];
        const Point& p = inner[i];
        const Point& q = inner[(i + 1) % n];
        if ((q.x - p.x) * (b.x - a.x) + (q.y - p.y) * (b.y - a.y) <= 0) return false;
    }
    for (Point& q : outer) q = m.apply(q);
    for (Point& q : inner) q = m.apply(q);
    scanner.addContour(outer, orientation(outer));
    scanner.addContour(inner, -orientation(inner));
    return true;
}

}  // namespace

void addStroke(Scanner& scanner, const Path& p, const Matrix& m, double lineWidth) {
    double scale = std::sqrt(std::abs(m.determinant()));
    if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(lineWidth)) return;
    const double half = std::max(lineWidth * scale, 1.0) / scale / 2;
    const double tolerance = 0.1 / scale;   // a tenth of a device pixel
    std::vector<Point> piece;
    auto emit = [&] {
        for (Point& q : piece) q = m.apply(q);
        scanner.addContour(piece, orientation(piece));
    };

    for (const auto& contour : p.contours) {
        // Corners without the zero-length segments, which have no direction.
        std::vector<Point> pts;
        for (const Point& q : contour)
            if (pts.empty() || q != pts.back()) pts.push_back(q);
        while (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
        const std::size_t n = pts.size();
        if (n < 2 || addConvexRing(scanner, pts, m, half, tolerance)) continue;

        for (std::size_t i = 0; i < n; ++i) {
            const Point a = pts[i], b = pts[(i + 1) % n];
            const Point c = pts[(i + 2) % n];
            double len = std::hypot(b.x - a.x, b.y - a.y);
            double nx = -(b.y - a.y) / len * half, ny = (b.x - a.x) / len * half;
            piece = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
            emit();

            // Round join at b: a pie on the outer side of the turn from ab to bc.
            double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
            double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
            bool parallel = std::abs(cross) <= 1e-12 * len * std::hypot(vx, vy);
            if (parallel && dot > 0) continue;   // straight on
            double side = cross > 0 ? -1 : 1;
            double a0 = std::atan2(side * ux, -side * uy);
            double a1 = std::atan2(side * vx, -side * vy);
            // A U-turn takes the half circle ahead of the segment.
            double turn = parallel ? -side * M_PI : std::remainder(a1 - a0, 2 * M_PI);
            piece = {b};
            appendArc(piece, b.x, b.y, half, half, a0, a0 + turn, tolerance);
            emit();
        }
    }
}

}  // namespace pg::raster
