#pragma once
// Widening of closed outlines into fillable pieces.
#include "pg/base/geom.hpp"
#include "pg/base/path.hpp"
#include "raster_scan.hpp"

namespace pg::raster {

// Adds to scanner, in device pixels, the outline of every contour of p stroked at lineWidth
// (own units, at least one device pixel) with round joins, for a non-zero fill: a ring for a
// convex contour, otherwise one quad per segment and a pie at each corner, all wound the same
// way so that the fill paints their union.
void addStroke(Scanner& scanner, const Path& p, const Matrix& m, double lineWidth);

}  // namespace pg::raster
