#pragma once
// Text drawing for the software raster.
#include <cstdint>
#include <string_view>

#include "pg/base/pixels.hpp"
#include "pg/raster/canvas.hpp"
#include "raster_blend.hpp"

namespace pg::raster {

// Lays utf8 out in box (own space) and draws each line, rendered at the device size, through
// m in s.color at a (0..255, the colour's alpha included), clipped to box and clip.
IRect drawText(PixelBuffer& dst, std::string_view utf8, const Rect& box, const TextStyle& s, const Matrix& m,
               std::uint32_t a, const IRect& clip);

}  // namespace pg::raster
