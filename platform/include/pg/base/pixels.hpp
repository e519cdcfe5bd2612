#pragma once
// A block of 32-bit pixels, the storage behind bitmaps, the software raster and decoded images.
#include <cstdint>
#include <vector>

#include "pg/base/geom.hpp"

namespace pg {

// Straight (not premultiplied) 0xAARRGGBB pixels, row-major, no padding.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<Argb> pixels;

    PixelBuffer() = default;
    PixelBuffer(int w, int h, Argb fill = 0)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(std::size_t(width) * std::size_t(height), fill) {}

    bool empty() const { return width == 0 || height == 0; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Argb at(int x, int y) const { return inside(x, y) ? pixels[std::size_t(y) * width + x] : 0; }
    void set(int x, int y, Argb c) {
        if (inside(x, y)) pixels[std::size_t(y) * width + x] = c;
    }
};

inline std::uint8_t alphaOf(Argb c) { return std::uint8_t(c >> 24); }

}  // namespace pg
