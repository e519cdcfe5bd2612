/*
 * Holds a pixel buffer that can be filled, copied into and drawn into from a node, and a node that
 * shows such a buffer. Drawing goes through a RasterCanvas over the buffer, while fillRect and
 * copyPixels write pixels directly, replacing what was there without blending.
 */
#include "pg/display/image.hpp"

#include <cmath>

#include "pg/raster/raster_canvas.hpp"

namespace pg {

// An opaque image gets full alpha whatever fill says: 0x00336699 is stored as 0xFF336699.
Image::Image(int width, int height, bool transparent, Argb fill)
    : px_(width, height, transparent ? fill : (fill | 0xFF000000u)) {}

void Image::fillRect(const Rect& r, Argb c) {
    // Partly covered edge pixels are filled whole: x 1.2 with width 2 ends at 3.2 and fills
    // columns 1 to 3.
    int x0 = std::max(0, int(std::floor(r.x))), y0 = std::max(0, int(std::floor(r.y)));
    int x1 = std::min(px_.width, int(std::ceil(r.right()))), y1 = std::min(px_.height, int(std::ceil(r.bottom())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) px_.pixels[std::size_t(y) * px_.width + x] = c;
}

void Image::draw(const Node& source, const Matrix& m, std::optional<Rect> clip) {
    if (px_.empty()) return;
    RasterCanvas canvas(px_);
    if (clip) canvas.pushClip(*clip);
    // The source is drawn in its own space: its own transform is not applied.
    source.renderOwn(canvas, m);
    if (clip) canvas.popClip();
}

void Image::copyPixels(const Image& src, const Rect& srcRect, Point dest) {
    int sx0 = int(std::floor(srcRect.x)), sy0 = int(std::floor(srcRect.y));
    int w = int(std::ceil(srcRect.width)), h = int(std::ceil(srcRect.height));
    int dx0 = int(std::floor(dest.x)), dy0 = int(std::floor(dest.y));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = sx0 + x, sy = sy0 + y, dx = dx0 + x, dy = dy0 + y;
            // Pixels outside either image are skipped one by one, so both rectangles may hang over
            // the edges.
            if (src.px_.inside(sx, sy) && px_.inside(dx, dy)) px_.set(dx, dy, src.px_.at(sx, sy));
        }
}

void Picture::drawContent(Canvas& canvas, const Matrix& m, double alpha) const {
    if (image_ && !image_->pixels().empty()) canvas.drawImage(image_->pixels(), m, alpha, smoothing_);
}

Rect Picture::contentBounds() const {
    if (!image_) return {};
    return {0, 0, double(image_->width()), double(image_->height())};
}

bool Picture::contentHit(Point local) const { return contentBounds().contains(local.x, local.y); }

}  // namespace pg
