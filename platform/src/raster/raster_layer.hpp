#pragma once
// Compositing an offscreen layer back onto the canvas, optionally with a glow.
#include <cstdint>
#include <vector>

#include "pg/base/pixels.hpp"
#include "pg/raster/canvas.hpp"
#include "raster_blend.hpp"

namespace pg::raster {

// Blends the part region of layer (same size as dst) onto dst inside clip at k (0..255). A
// glow is made from the layer's alpha: box-blurred, scaled by strength, coloured, and drawn
// under the content (inner: inside the content's edge, over it). Returns the pixels changed.
IRect compositeLayer(PixelBuffer& dst, const PixelBuffer& layer, const IRect& region, const IRect& clip,
                     const GlowFilter* glow, std::uint32_t k, std::vector<std::uint8_t>& scratch);

}  // namespace pg::raster
