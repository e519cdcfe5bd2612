#pragma once
// Vector outlines, already flattened to closed polygons.
//
// Curves are flattened when a path is built, in the path's own units, finely enough to look
// round when drawn at twice their size. Filling uses the even-odd rule.
#include <vector>

#include "pg/base/geom.hpp"

namespace pg {

struct Path {
    std::vector<std::vector<Point>> contours;   // closed polygons (the last point joins the first)

    static Path rect(double x, double y, double w, double h);
    // radius is clamped to half the shorter side; radius <= 0 gives a plain rectangle.
    static Path roundRect(double x, double y, double w, double h, double radius);
    // Non-positive radii give an empty path.
    static Path ellipse(double cx, double cy, double rx, double ry);
    static Path polygon(std::vector<Point> pts);

    void add(const Path& other);
    Rect bounds() const;           // untransformed; {} for a path without points
    bool contains(double x, double y) const;   // even-odd
};

// End style of an open stroked line.
enum class LineCap { Round, Butt };

// Appends points of an elliptical arc around (cx, cy) from angle a0 to a1 (radians, y down, both
// ends included), spaced so that no chord strays more than tolerance from the curve.
void appendArc(std::vector<Point>& out, double cx, double cy, double rx, double ry, double a0, double a1,
               double tolerance);

}  // namespace pg
