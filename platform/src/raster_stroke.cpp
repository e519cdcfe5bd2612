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
        if (n < 2) continue;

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
