#pragma once
// Drawing of pixel sources (images, text masks) through an affine transform.
#include <cstdint>
#include <memory>

#include "pg/base/geom.hpp"
#include "pg/base/pixels.hpp"
#include "pg/raster/text_render.hpp"
#include "raster_blend.hpp"

namespace pg::raster {

// The tables a draw works out for its columns and rows, kept from one draw to the next so that
// drawing allocates nothing once they have grown to the sizes it needs.
class ImageScratch {
public:
    struct Tables;

    ImageScratch();
    ~ImageScratch();
    ImageScratch(const ImageScratch&) = delete;
    ImageScratch& operator=(const ImageScratch&) = delete;

    Tables& tables();   // made on first use
    void release();

private:
    std::unique_ptr<Tables> tables_;
};

// img's pixel (0,0)-(w,h) mapped through m, its alpha scaled by k (0..255).
IRect drawImage(PixelBuffer& dst, const PixelBuffer& img, const Matrix& m, std::uint32_t k, bool smooth,
                const IRect& clip, ImageScratch& scratch);

// The part src (in mask pixels) of a coverage mask mapped through m, painted in rgb at a.
IRect drawMask(PixelBuffer& dst, const GlyphMask& mask, const Rect& src, const Matrix& m, std::uint32_t rgb,
               std::uint32_t a, bool smooth, const IRect& clip);

}  // namespace pg::raster
