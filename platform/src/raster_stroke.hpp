#pragma once
// Widening of closed outlines into fillable pieces.
#include "pg/geom.hpp"
#include "pg/path.hpp"
#include "raster_scan.hpp"

namespace pg::raster {

// Adds to scanner, in device pixels, one quad per segment and a round join at each corner of
// every contour of p stroked at lineWidth (own units, at least one device pixel), each piece
// wound the same way so that a non-zero fill paints their union.
void addStroke(Scanner& scanner, const Path& p, const Matrix& m, double lineWidth);

}  // namespace pg::raster
