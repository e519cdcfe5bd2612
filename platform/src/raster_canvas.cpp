/*
 * Draws filled and stroked paths, images and text into a pixel buffer, with nested clips and
 * offscreen layers. Each drawing call takes the current clip, blends into target(), which is the
 * top layer or else the base buffer, and reports the changed rectangle through touched(). That
 * report grows the layer's dirty rectangle, on which popLayer relies both to composite the layer
 * and to wipe its buffer for reuse. The scanner and the point list are shared scratch, refilled by
 * each path that goes through the scanner.
 */
#include "pg/raster_canvas.hpp"

#include <cmath>
#include <vector>

#include "raster_blend.hpp"
#include "raster_image.hpp"
#include "raster_layer.hpp"
#include "raster_scan.hpp"
#include "raster_stroke.hpp"
#include "raster_text.hpp"

namespace pg {

using raster::IRect;

struct RasterCanvas::State {
    struct Layer {
        PixelBuffer pixels;
        IRect dirty;   // the only part that may be non-transparent
    };

    PixelBuffer owned;
    // Points at owned or at the caller's buffer; the canvas size is read from here.
    PixelBuffer* base = nullptr;
    // Each entry was cut by the clip in force when it was pushed, so the last one alone is the
    // current clip.
    std::vector<IRect> clips;
    std::vector<Layer> layers;
    std::vector<PixelBuffer> spare;   // cleared layer buffers kept for reuse
    raster::Scanner scanner;
    std::vector<Point> points;
    std::vector<std::uint8_t> glowScratch;

    PixelBuffer& target() { return layers.empty() ? *base : layers.back().pixels; }
    IRect clip() const {
        IRect all{0, 0, base->width, base->height};
        return clips.empty() ? all : clips.back().intersect(all);
    }
    // A draw into a layer that skipped this could be missing from the composite and leave its
    // pixels in a buffer that pushLayer later hands out as blank.
    void touched(const IRect& r) {
        if (!layers.empty()) layers.back().dirty = layers.back().dirty.unite(r);
    }
};

namespace {

// Colour alpha times draw alpha, 0..255.
std::uint32_t effectiveAlpha(Argb color, double alpha) { return raster::unitTo255(alpha * (alphaOf(color) / 255.0)); }

// The device rectangle of a one-contour path that stays an axis-aligned rectangle through m.
bool deviceRect(const Path& p, const Matrix& m, Rect& out) {
    // With b and c zero the matrix just scales and moves, so level and upright sides stay so.
    if (p.contours.size() != 1 || m.b != 0 || m.c != 0) return false;
    const auto& c = p.contours[0];
    std::size_t n = c.size();
    if (n == 5 && c[4] == c[0]) n = 4;
    if (n != 4) return false;
    // Sides must alternate: if side 0 is level, side 2 must be level too, and sides 1 and 3
    // upright.
    bool horizontalFirst = c[0].y == c[1].y;
    for (std::size_t i = 0; i < 4; ++i) {
        const Point& a = c[i];
        const Point& b = c[(i + 1) % 4];
        bool horizontal = (i % 2 == 0) == horizontalFirst;
        if (horizontal ? a.y != b.y : a.x != b.x) return false;
    }
    out = m.mapRect(p.bounds());
    // A non-finite result sends the path to the scanner, which leaves out edges that have such
    // points.
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.width) && std::isfinite(out.height);
}

// Exact-area anti-aliased rectangle.
IRect fillRect(PixelBuffer& dst, const Rect& r, const IRect& clip, std::uint32_t rgb, std::uint32_t a) {
    IRect box = raster::outerPixels(r).intersect(clip);
    if (box.empty()) return {};
    auto overlap = [](double lo, double hi, int i) { return std::clamp(std::min(hi, i + 1.0) - std::max(lo, double(i)), 0.0, 1.0); };
    // Columns from innerL up to innerR are covered over their full width. For x from 1.25 to 3.5
    // the box is columns 1 to 3, the inner run is column 2, and columns 1 and 3 get 0.75 and 0.5
    // of the row's alpha.
    const int innerL = std::max(box.l, int(std::ceil(r.x))), innerR = std::min(box.r, int(std::floor(r.right())));
    for (int y = box.t; y < box.b; ++y) {
        double fy = overlap(r.y, r.bottom(), y);
        std::uint32_t ay = std::uint32_t(std::lround(a * fy));
        if (ay == 0) continue;
        std::uint32_t* row = &dst.pixels[std::size_t(y) * std::size_t(dst.width)];
        // A narrow rectangle may have no full column: 1.2 to 1.7 gives innerL 2 and innerR 1, and
        // the else branch then weighs each column by its overlap.
        if (innerL < innerR) {
            raster::blendSpan(row + innerL, innerR - innerL, rgb, ay);
            for (int x = box.l; x < innerL; ++x) row[x] = raster::blendOver(row[x], rgb, std::uint32_t(std::lround(ay * overlap(r.x, r.right(), x))));
            for (int x = std::max(innerR, box.l); x < box.r; ++x) row[x] = raster::blendOver(row[x], rgb, std::uint32_t(std::lround(ay * overlap(r.x, r.right(), x))));
        } else {
            for (int x = box.l; x < box.r; ++x) row[x] = raster::blendOver(row[x], rgb, std::uint32_t(std::lround(ay * overlap(r.x, r.right(), x))));
        }
    }
    return box;
}

}  // namespace

RasterCanvas::RasterCanvas(int w, int h) : s_(std::make_unique<State>()) {
    s_->owned = PixelBuffer(w, h);
    s_->base = &s_->owned;
}

// Keeps a pointer, not a copy, so the buffer must outlive the canvas.
RasterCanvas::RasterCanvas(PixelBuffer& target) : s_(std::make_unique<State>()) { s_->base = &target; }

// Defined here because destroying s_ needs the complete State type.
RasterCanvas::~RasterCanvas() = default;

// This is the base buffer even while layers are open; what is drawn in a layer shows up here once
// the layers have been popped.
const PixelBuffer& RasterCanvas::pixels() const { return *s_->base; }
PixelBuffer& RasterCanvas::pixels() { return *s_->base; }
int RasterCanvas::width() const { return s_->base->width; }
int RasterCanvas::height() const { return s_->base->height; }

// Overwrites pixels instead of blending, within the current clip and the current target. Any
// colour with zero alpha is stored as plain 0.
void RasterCanvas::clear(Argb color) {
    if (alphaOf(color) == 0) color = 0;
    PixelBuffer& t = s_->target();
    IRect c = s_->clip();
    for (int y = c.t; y < c.b; ++y) {
        auto row = t.pixels.begin() + std::ptrdiff_t(y) * t.width;
        std::fill(row + c.l, row + c.r, color);
    }
    s_->touched(c);
}

void RasterCanvas::fillPath(const Path& p, const Matrix& m, Argb color, double alpha) {
    std::uint32_t a = effectiveAlpha(color, alpha);
    IRect clip = s_->clip();
    if (a == 0 || clip.empty()) return;
    Rect r;
    if (deviceRect(p, m, r)) {
        s_->touched(fillRect(s_->target(), r, clip, color & 0xFFFFFF, a));
        return;
    }
    // Edges from the previous path would otherwise be filled again with this one.
    s_->scanner.reset();
    for (const auto& c : p.contours) {
        s_->points.resize(c.size());
        for (std::size_t i = 0; i < c.size(); ++i) s_->points[i] = m.apply(c[i]);
        s_->scanner.addContour(s_->points);
    }
    s_->touched(s_->scanner.fill(s_->target(), clip, raster::FillRule::EvenOdd, color & 0xFFFFFF, a));
}

void RasterCanvas::strokePath(const Path& p, const Matrix& m, double lineWidth, Argb color, double alpha) {
    std::uint32_t a = effectiveAlpha(color, alpha);
    IRect clip = s_->clip();
    if (a == 0 || clip.empty()) return;
    s_->scanner.reset();
    raster::addStroke(s_->scanner, p, m, lineWidth);
    // The stroke arrives as overlapping segment and join pieces, all wound the same way; the
    // non-zero rule merges them, where even-odd would cut holes at the overlaps.
    s_->touched(s_->scanner.fill(s_->target(), clip, raster::FillRule::NonZero, color & 0xFFFFFF, a));
}

void RasterCanvas::drawImage(const PixelBuffer& img, const Matrix& m, double alpha, bool smooth) {
    IRect clip = s_->clip();
    if (clip.empty()) return;
    s_->touched(raster::drawImage(s_->target(), img, m, raster::unitTo255(alpha), smooth, clip));
}

void RasterCanvas::drawText(std::string_view utf8, const Rect& box, const TextStyle& s, const Matrix& m,
                            double alpha) {
    IRect clip = s_->clip();
    if (clip.empty()) return;
    s_->touched(raster::drawText(s_->target(), utf8, box, s, m, effectiveAlpha(s.color, alpha), clip));
}

// Takes device pixels and rounds each edge to the nearest one, so 10.4 becomes 10 and 10.5 becomes
// 11. Rectangles sharing an edge thus meet without gap or overlap.
void RasterCanvas::pushClip(const Rect& r) {
    auto edge = [](double v) { return int(std::floor(raster::clampCoord(v) + 0.5)); };
    bool bad = r.empty() || std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.right()) || std::isnan(r.bottom());
    IRect c{edge(r.x), edge(r.y), edge(r.right()), edge(r.bottom())};
    // A bad rectangle still pushes an entry, an empty one that blocks drawing, so that the
    // matching popClip stays in balance.
    s_->clips.push_back(bad ? IRect{} : c.intersect(s_->clip()));
}

void RasterCanvas::popClip() {
    if (!s_->clips.empty()) s_->clips.pop_back();
}

void RasterCanvas::pushLayer() {
    PixelBuffer buf;
    while (!s_->spare.empty() && buf.empty()) {
        buf = std::move(s_->spare.back());
        s_->spare.pop_back();
        // The base may have another size than when this buffer was put aside; such a buffer is
        // dropped and the search goes on.
        if (buf.width != s_->base->width || buf.height != s_->base->height) buf = {};
    }
    if (buf.empty()) buf = PixelBuffer(s_->base->width, s_->base->height);
    s_->layers.push_back({std::move(buf), {}});
}

void RasterCanvas::popLayer(const GlowFilter* glow, double alpha) {
    if (s_->layers.empty()) return;
    // The layer leaves the stack before compositing, so that target() and touched() already mean
    // the layer beneath, or the base. The clip used is the one in force now, not the one at
    // pushLayer.
    State::Layer layer = std::move(s_->layers.back());
    s_->layers.pop_back();
    IRect changed = raster::compositeLayer(s_->target(), layer.pixels, layer.dirty, s_->clip(), glow,
                                           raster::unitTo255(alpha), s_->glowScratch);
    s_->touched(changed);
    // Wiping just the dirty part is enough to make the whole buffer transparent again, which
    // pushLayer counts on when it reuses it.
    IRect d = layer.dirty.intersect({0, 0, layer.pixels.width, layer.pixels.height});
    for (int y = d.t; y < d.b; ++y) {
        auto row = layer.pixels.pixels.begin() + std::ptrdiff_t(y) * layer.pixels.width;
        std::fill(row + d.l, row + d.r, 0u);
    }
    s_->spare.push_back(std::move(layer.pixels));
}

}  // namespace pg
