/*
 * Rectangles are stored as origin and size, with edges derived on demand, and matrices carry them
 * between coordinate spaces. A transform is built from scale, rotation and translation, chained by
 * multiplication, then applied to points or to rectangle bounds; inversion leads back the other
 * way. These are plain values without shared state, so operations return new ones and leave their
 * operands unchanged.
 */
#pragma once
// Plane geometry shared by the display tree and the drawing backends.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pg {

struct Point {
    double x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Negated comparisons make NaN sizes count as empty, along with zero and negative ones.
    bool empty() const { return !(width > 0) || !(height > 0); }
    // Half-open: the right and bottom edges are outside, so a point on the border of two abutting
    // rectangles belongs to one of them only.
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool intersects(const Rect& o) const {
        return !empty() && !o.empty() && o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
    }
    Rect intersection(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch give the all-zero rectangle, so the position is lost too.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // Union that treats an empty rectangle as "nothing".
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Scale, then rotate (degrees, clockwise on screen), then translate.
    static Matrix compose(double x, double y, double sx, double sy, double rotationDeg) {
        double r = rotationDeg * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        // With sx = 2 and 90 degrees, a is about 0 and b is 2, so (1, 0) lands at (x, y + 2).
        return {sx * cs, sx * sn, -sy * sn, sy * cs, x, y};
    }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point apply(double px, double py) const { return apply(Point{px, py}); }

    // (this * o)(p) == this(o(p)): o is applied first.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
                b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    Matrix inverted() const {
        double det = determinant();
        // A singular matrix has no inverse; the zero matrix returned sends points to the origin
        // and avoids dividing by zero.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        Matrix m{d / det, -b / det, -c / det, a / det, 0, 0};
        // Uses the inverse linear part set just above. For scale 2 and tx 10, m.a is 0.5 and m.tx
        // is -5, so 16 maps back to 3.
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
    // Axis-aligned bounds of a rectangle after this transform.
    Rect mapRect(const Rect& r) const {
        if (r.empty()) return {};
        // Rotation or a negative scale can make any corner the extreme one, so all four are
        // mapped.
        Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x); t = std::min(t, q.y);
            rr = std::max(rr, q.x); bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

// 0xAARRGGBB packed colour.
using Argb = std::uint32_t;

}  // namespace pg
