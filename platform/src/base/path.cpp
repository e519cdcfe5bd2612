/*
 * Builds paths as lists of point contours, turning curves into straight segments, and answers
 * bounds and hit tests on them. The shape functions end in polygon(), and contours close
 * implicitly: contains() joins the last point to the first.
 */
#include "pg/base/path.hpp"

#include <cmath>
#include <utility>

namespace pg {

namespace {

// Flattening tolerance in the path's own units: an eighth of a pixel when drawn at 2x.
constexpr double kTolerance = 0.0625;

// The middle of a chord lies radius * (1 - cos(step / 2)) from the arc, and step is chosen to make
// that equal the tolerance. Radius 8 with tolerance 0.0625 gives a step of about 0.25, so a
// quarter turn takes 7 segments.
int arcSegments(double radius, double span, double tolerance) {
    if (!(radius > tolerance)) return std::max(1, int(std::ceil(span / (M_PI / 2))));
    double step = 2 * std::acos(1 - tolerance / radius);
    double n = std::ceil(span / step);
    return int(std::clamp(n, 1.0, 4096.0));
}

}  // namespace

void appendArc(std::vector<Point>& out, double cx, double cy, double rx, double ry, double a0, double a1,
               double tolerance) {
    int n = arcSegments(std::max(std::abs(rx), std::abs(ry)), std::abs(a1 - a0), tolerance);
    for (int i = 0; i <= n; ++i) {
        double a = a0 + (a1 - a0) * i / n;
        out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

Path Path::rect(double x, double y, double w, double h) {
    return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path Path::roundRect(double x, double y, double w, double h, double radius) {
    double r = std::min({radius, std::abs(w) / 2, std::abs(h) / 2});
    // A zero, negative or NaN radius gives plain corners.
    if (!(r > 0)) return rect(x, y, w, h);
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    std::vector<Point> pts;
    double q = M_PI / 2;
    appendArc(pts, x + w - r, y + r, r, r, -q, 0, kTolerance);
    appendArc(pts, x + w - r, y + h - r, r, r, 0, q, kTolerance);
    appendArc(pts, x + r, y + h - r, r, r, q, 2 * q, kTolerance);
    appendArc(pts, x + r, y + r, r, r, 2 * q, 3 * q, kTolerance);
    return polygon(std::move(pts));
}

Path Path::ellipse(double cx, double cy, double rx, double ry) {
    if (!(rx > 0) || !(ry > 0)) return {};
    // A multiple of four keeps the outline symmetric about both axes.
    int n = arcSegments(std::max(rx, ry), 2 * M_PI, kTolerance);
    // A largest radius of 8 needs 26 segments, rounded up to 28.
    n = std::max(8, (n + 3) / 4 * 4);
    std::vector<Point> pts;
    pts.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return polygon(std::move(pts));
}

Path Path::polygon(std::vector<Point> pts) {
    Path p;
    p.contours.push_back(std::move(pts));
    return p;
}

void Path::add(const Path& other) {
    contours.insert(contours.end(), other.contours.begin(), other.contours.end());
}

Rect Path::bounds() const {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (auto& c : contours)
        for (auto& p : c) {
            // The first point seeds the box; otherwise the zeros above would pull the origin into
            // it.
            if (!any) {
                l = r = p.x, t = b = p.y, any = true;
                continue;
            }
            l = std::min(l, p.x), r = std::max(r, p.x);
            t = std::min(t, p.y), b = std::max(b, p.y);
        }
    return any ? Rect{l, t, r - l, b - t} : Rect{};
}

bool Path::contains(double x, double y) const {
    bool inside = false;
    for (auto& c : contours) {
        std::size_t n = c.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = c[i];
            const Point& b = c[j];
            // Even-odd rule: each edge crossed to the right of the point flips the answer, so a
            // contour inside another cuts a hole. Comparing both ends with the same > counts a
            // shared vertex once and skips horizontal edges, which would divide by zero.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        }
    }
    return inside;
}

}  // namespace pg
