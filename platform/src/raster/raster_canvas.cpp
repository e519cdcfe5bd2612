/*
 * Draws paths, images and text into a pixel buffer by passing each call to the raster helpers with
 * the current target, clip and combined alpha. The target is the base buffer, or the topmost layer
 * while any is open, and popping a layer composites it onto whatever lies beneath. Each draw
 * reports the rectangle it changed, which grows the open layer's dirty area and so bounds later
 * compositing and wiping. Clips and layers are independent stacks: a clip pushed inside a layer
 * outlives it unless popped, and limits its compositing.
 */
#include "pg/raster/raster_canvas.hpp"

#include <cmath>
#include <vector>

#include "raster_blend.hpp"
#include "raster_image.hpp"
#include "raster_layer.hpp"
#include "pg/base/caches.hpp"
#include "raster_outline.hpp"
#include "raster_simd.hpp"
#include "raster_text.hpp"

namespace pg {

using raster::IRect;

struct RasterCanvas::State {
    struct Layer {
        PixelBuffer pixels;
        IRect dirty;   // the only part that may be non-transparent
    };

    // Stays empty when the canvas draws into a caller's buffer, which must then outlive the
    // canvas.
    PixelBuffer owned;
    PixelBuffer* base = nullptr;
    // Each entry is already cut to the ones below it, so the last alone is the clip in force.
    std::vector<IRect> clips;
    std::vector<Layer> layers;
    std::vector<PixelBuffer> spare;   // cleared layer buffers kept for reuse
    raster::OutlineDrawer outlines;
    std::vector<std::uint8_t> glowScratch;
    raster::ImageScratch images;
    bool marks = false;

    std::uint64_t cacheId = 0;

    // Keeps what is being drawn; drops what only speeds up later drawing.
    void release() {
        spare = {};
        // A new drawer loses its marking flag, which drawer() sets again before every use.
        outlines = raster::OutlineDrawer{};
        glowScratch = {};
        images.release();
    }
    PixelBuffer& target() { return layers.empty() ? *base : layers.back().pixels; }
    // Shapes mark only straight into the base: a layer's glow needs the true alphas.
    raster::OutlineDrawer& drawer() {
        outlines.setMarking(marks && layers.empty());
        return outlines;
    }
    IRect clip() const {
        IRect all{0, 0, base->width, base->height};
        return clips.empty() ? all : clips.back().intersect(all);
    }
    // Drawing into the base leaves no record, since only popLayer() reads dirty areas.
    void touched(const IRect& r) {
        if (!layers.empty()) layers.back().dirty = layers.back().dirty.unite(r);
    }
};

namespace {

// Colour alpha times draw alpha, 0..255.
std::uint32_t effectiveAlpha(Argb color, double alpha) { return raster::unitTo255(alpha * (alphaOf(color) / 255.0)); }

}  // namespace

RasterCanvas::RasterCanvas(int w, int h) : s_(std::make_unique<State>()) {
    s_->owned = PixelBuffer(w, h);
    s_->base = &s_->owned;
    s_->cacheId = caches::add([s = s_.get()] { s->release(); });
}

RasterCanvas::RasterCanvas(PixelBuffer& target) : s_(std::make_unique<State>()) {
    s_->base = &target;
    s_->cacheId = caches::add([s = s_.get()] { s->release(); });
}

// The registered callback holds a bare State pointer, so it must be removed before s_ is
// destroyed.
RasterCanvas::~RasterCanvas() { caches::remove(s_->cacheId); }

const PixelBuffer& RasterCanvas::pixels() const { return *s_->base; }
PixelBuffer& RasterCanvas::pixels() { return *s_->base; }
int RasterCanvas::width() const { return s_->base->width; }
int RasterCanvas::height() const { return s_->base->height; }

void RasterCanvas::clear(Argb color) {
    if (alphaOf(color) == 0) color = 0;
    PixelBuffer& t = s_->target();
    IRect c = s_->clip();
    Argb* px = t.pixels.data();
    if (c.empty()) return;
    // Rows lie end to end: at width 800, rows 10 to 20 are one fill of 8000 pixels from index
    // 8000.
    if (c.l == 0 && c.r == t.width) {   // whole rows: one run over all of them
        raster::fill32(px + std::ptrdiff_t(c.t) * t.width, std::size_t(c.b - c.t) * std::size_t(t.width), color);
    } else {
        for (int y = c.t; y < c.b; ++y)
            raster::fill32(px + std::ptrdiff_t(y) * t.width + c.l, std::size_t(c.r - c.l), color);
    }
    s_->touched(c);
}

void RasterCanvas::setMarksShapes(bool on) { s_->marks = on; }

void RasterCanvas::fillPath(const Path& p, const Matrix& m, Argb color, double alpha) {
    // The colour goes down without its alpha byte, which is folded into the draw alpha: 0x80FF0000
    // at 0.5 passes 0xFF0000 and about a quarter of full alpha.
    s_->touched(s_->drawer().fill(s_->target(), p, m, s_->clip(), color & 0xFFFFFF, effectiveAlpha(color, alpha)));
}

void RasterCanvas::strokePath(const Path& p, const Matrix& m, double lineWidth, Argb color, double alpha) {
    s_->touched(s_->drawer().stroke(s_->target(), p, m, lineWidth, s_->clip(), color & 0xFFFFFF,
                                    effectiveAlpha(color, alpha)));
}

void RasterCanvas::drawImage(const PixelBuffer& img, const Matrix& m, double alpha, bool smooth) {
    IRect clip = s_->clip();
    if (clip.empty()) return;
    s_->touched(raster::drawImage(s_->target(), img, m, raster::unitTo255(alpha), smooth, clip, s_->images));
}

void RasterCanvas::drawText(std::string_view utf8, const Rect& box, const TextStyle& s, const Matrix& m,
                            double alpha) {
    IRect clip = s_->clip();
    if (clip.empty()) return;
    s_->touched(raster::drawText(s_->target(), utf8, box, s, m, effectiveAlpha(s.color, alpha), clip));
}

void RasterCanvas::pushClip(const Rect& r) {
    // Halves round up, 10.5 to 11, so clips sharing an edge value meet without gap or overlap.
    auto edge = [](double v) { return int(std::floor(raster::clampCoord(v) + 0.5)); };
    // NaN is tested first: converting it to int is undefined.
    bool bad = r.empty() || std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.right()) || std::isnan(r.bottom());
    if (bad) {
        // An empty clip is still pushed, so the matching popClip() does not remove an outer one.
        s_->clips.push_back(IRect{});
        return;
    }
    IRect c{edge(r.x), edge(r.y), edge(r.right()), edge(r.bottom())};
    s_->clips.push_back(c.intersect(s_->clip()));
}

void RasterCanvas::popClip() {
    if (!s_->clips.empty()) s_->clips.pop_back();
}

void RasterCanvas::pushLayer() {
    PixelBuffer buf;
    // Spares whose size no longer matches the base are dropped until one fits or none remain.
    while (!s_->spare.empty() && buf.empty()) {
        buf = std::move(s_->spare.back());
        s_->spare.pop_back();
        if (buf.width != s_->base->width || buf.height != s_->base->height) buf = {};
    }
    if (buf.empty()) buf = PixelBuffer(s_->base->width, s_->base->height);
    s_->layers.push_back({std::move(buf), {}});
}

void RasterCanvas::popLayer(const GlowFilter* glow, double alpha) {
    if (s_->layers.empty()) return;
    // The layer leaves the stack first, so that target() and touched() below refer to what lies
    // beneath it.
    State::Layer layer = std::move(s_->layers.back());
    s_->layers.pop_back();
    IRect changed = raster::compositeLayer(s_->target(), layer.pixels, layer.dirty, s_->clip(), glow,
                                           raster::unitTo255(alpha), s_->glowScratch);
    s_->touched(changed);
    // Wiping just the dirty part is enough because the rest was never drawn on; pushLayer() reuses
    // the buffer without clearing it.
    IRect d = layer.dirty.intersect({0, 0, layer.pixels.width, layer.pixels.height});
    for (int y = d.t; y < d.b; ++y) {
        auto row = layer.pixels.pixels.begin() + std::ptrdiff_t(y) * layer.pixels.width;
        std::fill(row + d.l, row + d.r, 0u);
    }
    s_->spare.push_back(std::move(layer.pixels));
}

}  // namespace pg
