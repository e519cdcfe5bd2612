#include "pixel_overlap.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "pg/display/node.hpp"
#include "pg/raster/raster_canvas.hpp"

namespace pg {

namespace {

// Subtrees of up to this many stage pixels are marked whole, so that the marks serve whatever
// the other object of the test; larger ones only where a test needs them.
constexpr long long kWholeUpTo = 512 * 512;

// Marks shapes, and notes what makes marks depend on more than the subtree: a mask (where it
// stands is up to its own ancestors) and a layer (a glow is made from what the whole layer holds,
// so marks drawn for one area are not those of a larger one).
class MarkCanvas : public RasterCanvas {
public:
    explicit MarkCanvas(PixelBuffer& target) : RasterCanvas(target) { setMarksShapes(true); }
    void pushClip(const Rect& r) override {
        clipped = true;
        RasterCanvas::pushClip(r);
    }
    void pushLayer() override {
        layered = true;
        RasterCanvas::pushLayer();
    }
    bool clipped = false, layered = false;
};

// The whole pixels r touches, kept within reach of int.
constexpr double kFar = 1 << 24;
PixelRect pixelBox(const Rect& r) {
    if (r.empty() || std::isnan(r.x) || std::isnan(r.y)) return {};
    auto lo = [](double v) { return int(std::floor(std::clamp(v, -kFar, kFar))); };
    auto hi = [](double v) { return int(std::ceil(std::clamp(v, -kFar, kFar))); };
    return {lo(r.x), lo(r.y), hi(r.right()), hi(r.bottom())};
}

// One subtree's marks and what they were drawn from.
struct Marks {
    const Node* node = nullptr;   // forgotten when it is destroyed
    std::uint32_t changes = 0;
    Matrix parent;   // the parent's stage matrix
    Rect bounds;     // stage bounds
    bool kept = false;      // the pixels below may serve a later test
    bool layered = false;   // ... then only one of the very same area
    PixelRect drawn;        // the stage pixels marked
    PixelBuffer pixels;
    std::uint64_t used = 0;

    bool describes(const Node& n, const Matrix& p) const {
        return node == &n && changes == n.changeCount() && parent == p;
    }
    const Argb* row(int x, int y) const {
        return pixels.pixels.data() + std::ptrdiff_t(y - drawn.t) * pixels.width + (x - drawn.l);
    }
};

// A few subtrees' marks, and one canvas that draws them all: the buffers are swapped in and out
// of its target, so that nothing is allocated once they have grown to size.
class MarkStore {
public:
    static MarkStore& get() {
        if (!store_) store_ = new MarkStore();   // never destroyed, like the runtime
        return *store_;
    }
    // Null until the first test: nodes destroyed before it (or in a program without one) ask
    // nothing of it.
    static MarkStore* existing() { return store_; }

    // The entry for n, with its bounds; its pixels are valid only where drawn says.
    Marks& find(const Node& n, const Marks* besides) {
        const Matrix p = n.parent() ? n.parent()->stageMatrix() : Matrix{};
        Marks* pick = nullptr;
        for (Marks& m : slots_)
            if (m.describes(n, p)) pick = &m;
        if (!pick) {
            // What n was drawn as before goes first (its buffer has the size n needs), then the
            // least recently used.
            auto before = [&n](const Marks& m, const Marks& than) {
                if ((m.node == &n) != (than.node == &n)) return m.node == &n;
                return m.used < than.used;
            };
            for (Marks& m : slots_)
                if (&m != besides && (!pick || before(m, *pick))) pick = &m;
            pick->node = &n;
            pick->changes = n.changeCount();
            pick->parent = p;
            pick->bounds = n.bounds(nullptr);
            pick->kept = pick->layered = false;
            pick->drawn = {};
        }
        pick->used = ++clock_;
        return *pick;
    }

    void forget(const Node& n) {
        for (Marks& m : slots_)
            if (m.node == &n) m.node = nullptr;
    }

    // Makes m's pixels cover area. A subtree is first marked only there; needed elsewhere
    // unchanged, it is marked whole (a subtree changing every frame keeps costing its area only).
    void cover(Marks& m, const PixelRect& area) {
        if (m.kept && (m.layered ? m.drawn == area : m.drawn.contains(area))) return;
        const PixelRect whole = pixelBox(m.bounds);
        const bool wholeOnce = !m.drawn.empty() && !m.layered && whole.area() <= kWholeUpTo;
        const PixelRect box = wholeOnce ? whole : area;
        std::swap(target_.pixels, m.pixels.pixels);
        target_.width = box.r - box.l;
        target_.height = box.b - box.t;
        target_.pixels.resize(std::size_t(target_.width) * std::size_t(target_.height));
        canvas_.clear(0);
        canvas_.clipped = canvas_.layered = false;
        m.node->render(canvas_, Matrix::translation(-box.l, -box.t) * m.parent, 1);
        std::swap(target_.pixels, m.pixels.pixels);
        m.pixels.width = target_.width;
        m.pixels.height = target_.height;
        m.drawn = box;
        m.kept = !canvas_.clipped;
        m.layered = canvas_.layered;
    }

private:
    static inline MarkStore* store_ = nullptr;
    std::array<Marks, 4> slots_;
    std::uint64_t clock_ = 0;
    PixelBuffer target_;
    MarkCanvas canvas_{target_};
};

// Whether some pixel of area is marked in both; a row at a time, without a branch per pixel.
bool bothMarked(const Marks& a, const Marks& b, const PixelRect& area) {
    for (int y = area.t; y < area.b; ++y) {
        const Argb* pa = a.row(area.l, y);
        const Argb* pb = b.row(area.l, y);
        std::uint32_t both = 0;
        for (int i = 0, n = area.r - area.l; i < n; ++i)
            both |= std::uint32_t(pa[i] >> 24 != 0) & std::uint32_t(pb[i] >> 24 != 0);
        if (both) return true;
    }
    return false;
}

}  // namespace

void forgetMarks(const Node& n) {
    if (MarkStore* s = MarkStore::existing()) s->forget(n);
}

bool pixelsOverlap(const Node& a, const Node& b) {
    MarkStore& store = MarkStore::get();
    Marks& ma = store.find(a, nullptr);
    Marks& mb = store.find(b, &ma);
    const PixelRect area = pixelBox(ma.bounds.intersection(mb.bounds));
    if (area.empty()) return false;
    store.cover(ma, area);
    store.cover(mb, area);
    return bothMarked(ma, mb, area);
}

}  // namespace pg
