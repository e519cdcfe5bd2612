/*
 * Draws part of an offscreen layer onto the canvas, with or without a glow. Without one, layer
 * pixels are blended straight onto the canvas. With one, the layer's alpha goes into the caller's
 * scratch buffer, is box-blurred there along rows and columns, and becomes a glow alpha per pixel,
 * which is merged with the layer's colour before a single blend onto the canvas.
 */
#include "raster_layer.hpp"

#include <cmath>

namespace pg::raster {

namespace {

// Two box passes of this radius spread about blur / 2 pixels to each side.
int boxRadius(double blur) { return int(std::lround(std::clamp(blur, 0.0, 255.0) / 4)); }

// One box pass over n values spaced by stride; samples beyond the ends read as pad.
void boxPass(std::uint8_t* v, int n, int stride, int r, int pad, std::vector<std::uint8_t>& line) {
    if (r == 0 || n == 0) return;
    // The input is copied out first because v is overwritten while later windows still need the
    // old values.
    line.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) line[std::size_t(i)] = v[std::size_t(i) * std::size_t(stride)];
    auto at = [&](int i) { return i < 0 || i >= n ? pad : int(line[std::size_t(i)]); };
    const int width = 2 * r + 1;
    // The window sum slides: each step adds the value entering on the right and drops the one
    // leaving on the left, so the cost per value does not grow with r. With r = 1 and pad 0, the
    // values 0, 255, 0 sum to 255 three times and each becomes (255 + 1) / 3 = 85.
    int sum = 0;
    for (int i = -r; i <= r; ++i) sum += at(i);
    for (int i = 0; i < n; ++i) {
        v[std::size_t(i) * std::size_t(stride)] = std::uint8_t((sum + width / 2) / width);
        sum += at(i + r + 1) - at(i - r);
    }
}

}  // namespace

IRect compositeLayer(PixelBuffer& dst, const PixelBuffer& layer, const IRect& region, const IRect& clip,
                     const GlowFilter* glow, std::uint32_t k, std::vector<std::uint8_t>& scratch) {
    const IRect canvas{0, 0, dst.width, dst.height};
    if (region.empty() || k == 0) return {};
    auto dstAt = [&](int x, int y) -> std::uint32_t& {
        return dst.pixels[std::size_t(y) * std::size_t(dst.width) + std::size_t(x)];
    };
    auto layerAt = [&](int x, int y) {
        return layer.pixels[std::size_t(y) * std::size_t(layer.width) + std::size_t(x)];
    };

    std::uint32_t glowK = glow ? unitTo255(glow->alpha * (alphaOf(glow->color) / 255.0)) : 0;
    if (!glow || glowK == 0) {
        IRect out = region.intersect(clip).intersect(canvas);
        for (int y = out.t; y < out.b; ++y)
            for (int x = out.l; x < out.r; ++x) dstAt(x, y) = blendPixel(dstAt(x, y), layerAt(x, y), k);
        return out;
    }

    // Blur the alpha (inverted for an inner glow) over the region grown by the blur's reach;
    // everything outside the layer's content counts as transparent.
    const int rx = boxRadius(glow->blurX), ry = boxRadius(glow->blurY);
    // Each of the two passes carries alpha outwards by the radius, hence the factor 2: blurX 8
    // gives rx 2 and a margin of 4 columns per side.
    const IRect work = region.grown(2 * rx, 2 * ry);
    const int w = work.r - work.l, h = work.b - work.t;
    const int pad = glow->inner ? 255 : 0;
    std::vector<std::uint8_t> line;
    scratch.assign(std::size_t(w) * std::size_t(h), std::uint8_t(pad));
    IRect src = region.intersect(canvas);
    for (int y = src.t; y < src.b; ++y)
        for (int x = src.l; x < src.r; ++x) {
            std::uint32_t a = layerAt(x, y) >> 24;
            scratch[std::size_t(y - work.t) * std::size_t(w) + std::size_t(x - work.l)] =
                std::uint8_t(glow->inner ? 255 - a : a);
        }
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) boxPass(&scratch[std::size_t(y) * std::size_t(w)], w, 1, rx, pad, line);
        for (int x = 0; x < w; ++x) boxPass(&scratch[std::size_t(x)], h, w, ry, pad, line);
    }

    const double strength = std::clamp(std::isfinite(glow->strength) ? glow->strength : 0.0, 0.0, 255.0);
    const std::uint32_t rgb = glow->color & 0xFFFFFF;
    auto glowAt = [&](int x, int y) {
        // Strength multiplies the blurred alpha and saturates: 100 at strength 2 gives 200, at
        // strength 3 it stops at 255, before glowK scales it.
        double b = scratch[std::size_t(y - work.t) * std::size_t(w) + std::size_t(x - work.l)] * strength;
        return div255(std::uint32_t(std::min(255.0, b + 0.5)) * glowK);
    };

    // An inner glow changes only region, an outer one also the margin. Both lie inside work, which
    // keeps the scratch index in range.
    IRect out = (glow->inner ? region : work).intersect(clip).intersect(canvas);
    for (int y = out.t; y < out.b; ++y)
        for (int x = out.l; x < out.r; ++x) {
            std::uint32_t c = layerAt(x, y);
            std::uint32_t g = glowAt(x, y);
            std::uint32_t combined;
            if (glow->inner) {
                // Tint the content towards the glow colour, keeping its alpha.
                combined = (c & 0xFF000000u) | (blendOver(0xFF000000u | c, rgb, g) & 0xFFFFFF);
            } else {
                combined = blendOver((g << 24) | rgb, c, c >> 24);
            }
            if (combined >> 24) dstAt(x, y) = blendPixel(dstAt(x, y), combined, k);
        }
    return out;
}

}  // namespace pg::raster
