#include "damage.hpp"

#include "pg/display/image.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"
#include "raster/raster_blend.hpp"
#include "raster/raster_layer.hpp"
#include "raster/raster_outline.hpp"

namespace pg {

// ---- DamageRegion ----

void DamageRegion::add(PixelRect r) {
    if (r.empty()) return;
    for (std::size_t i = 0; i < rects_.size();) {
        if (rects_[i].intersects(r)) {
            r = r.unite(rects_[i]);
            rects_.erase(rects_.begin() + std::ptrdiff_t(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(r);
    if (rects_.size() <= kMaxRects) return;
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < rects_.size(); ++i)
        for (std::size_t j = i + 1; j < rects_.size(); ++j) {
            long long waste = rects_[i].unite(rects_[j]).area() - rects_[i].area() - rects_[j].area();
            if (best < 0 || waste < best) best = waste, bi = i, bj = j;
        }
    PixelRect merged = rects_[bi].unite(rects_[bj]);
    rects_.erase(rects_.begin() + std::ptrdiff_t(bj));
    rects_.erase(rects_.begin() + std::ptrdiff_t(bi));
    add(merged);
}

bool DamageRegion::touches(const PixelRect& r) const {
    for (auto& d : rects_)
        if (d.intersects(r)) return true;
    return false;
}

bool DamageRegion::holds(const PixelRect& r) const {
    for (auto& d : rects_)
        if (d.intersects(r) && !d.contains(r)) return false;
    return true;
}

// ---- DamageWalk ----

namespace {

// Anti-aliased edges, strokes drawn at least a pixel wide and smoothed images reach a little
// past the bounds of what they draw.
constexpr int kReach = 2;

PixelRect reachOf(const Rect& deviceBounds) { return raster::outerPixels(deviceBounds).grown(kReach, kReach); }

PixelRect withGlow(const PixelRect& r, const Node& n) {
    if (!n.glow()) return r;
    return r.grown(raster::glowReach(n.glow()->blurX), raster::glowReach(n.glow()->blurY));
}

bool within(const Node* ancestor, const Node* n) {
    for (const Node* p = n; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

}  // namespace

// How a node's parent is drawn: the transform to the window, the alpha, the clip and whether
// it shows at all.
struct DamageContext {
    Matrix toWindow;
    double alpha = 1;
    PixelRect clip;
    bool shown = true;
};

namespace {

struct Walk {
    DamageRegion& region;
    std::vector<Node*> remark;   // nodes whose mask moved with something else
};

}  // namespace

// Everything the walks need from a node, in one place.
struct DamageAccess {
    static DamageContext inside(const Node& n, const DamageContext& parent) {
        DamageContext c;
        c.alpha = parent.alpha * n.alpha_;
        c.shown = parent.shown && n.visible_ && !n.maskOf() && c.alpha > 0;
        c.toWindow = parent.toWindow * n.localMatrix();
        c.clip = parent.clip;
        if (n.mask()) c.clip = c.clip.intersect(raster::outerPixels(n.maskClip(parent.toWindow)));
        return c;
    }

    // Works out the node's whole subtree anew and clears its marks.
    static PixelRect refresh(Node& n, const DamageContext& parent, const Node* root, Walk& w) {
        n.dirty_ = n.dirtyBelow_ = false;
        if (Node* masked = n.maskOf(); masked && !within(root, masked)) w.remark.push_back(masked);
        DamageContext c = inside(n, parent);
        PixelRect box = c.shown ? reachOf(c.toWindow.mapRect(n.contentBounds())) : PixelRect{};
        if (Container* k = n.asContainer())
            for (auto& child : k->children()) box = box.unite(refresh(*child, c, root, w));
        n.drawn_ = withGlow(box, n).intersect(c.clip);
        return n.drawn_;
    }

    // Follows the marks down: a marked node's old and new areas are damage, and the areas of
    // the nodes above it grow to hold the new one.
    static PixelRect collect(Node& n, const DamageContext& parent, Walk& w) {
        if (n.dirty_) {
            PixelRect old = n.drawn_;
            PixelRect now = refresh(n, parent, &n, w);
            w.region.add(old);
            w.region.add(now);
            return now;
        }
        n.dirtyBelow_ = false;
        Container* k = n.asContainer();
        if (!k) return n.drawn_;
        DamageContext c = inside(n, parent);
        PixelRect grown = collectChildren(*k, c, w);
        n.drawn_ = n.drawn_.unite(withGlow(grown, n).intersect(c.clip));
        return n.drawn_;
    }

    static PixelRect collectChildren(Container& k, const DamageContext& c, Walk& w) {
        PixelRect box;
        for (auto& child : k.children())
            if (child->dirty_ || child->dirtyBelow_) box = box.unite(collect(*child, c, w));
        return box;
    }

    static bool flagged(const Node& n) { return n.dirty_ || n.dirtyBelow_; }
    static void clearStage(Stage& s) { s.dirty_ = s.dirtyBelow_ = false; }
    // The stage's own area stands for the window it was last drawn on.
    static void drawnOn(Stage& s, const PixelRect& window) { s.drawn_ = window; }
    static bool changedItself(const Stage& s) { return s.dirty_; }
    static const PixelRect& drawn(const Node& n) { return n.drawn_; }
    static bool drawable(const Node& n) { return n.visible_ && !n.maskOf(); }
    static const Drawing& drawing(const Node& n) { return n.drawing_; }
};

namespace {

DamageContext stageContext(const Stage& stage, const Matrix& toWindow, const PixelRect& window) {
    DamageContext c;
    c.toWindow = toWindow;
    c.clip = raster::outerPixels(toWindow.mapRect({0, 0, stage.stageWidth(), stage.stageHeight()})).intersect(window);
    return c;
}

// A mask moving with what it is inside, or in a loop of masks, can mark nodes already walked:
// the walk goes again, up to a limit past which the whole window is redrawn.
constexpr int kMaxPasses = 4;

}  // namespace

void DamageWalk::collect(Stage& stage, const Matrix& toWindow, const PixelRect& window, bool all,
                         DamageRegion& region) {
    const DamageContext c = stageContext(stage, toWindow, window);
    Walk w{region, {}};
    for (int pass = 0;; ++pass) {
        all = all || pass == kMaxPasses || DamageAccess::changedItself(stage) || DamageAccess::drawn(stage) != window;
        if (all) {
            for (auto& child : stage.children()) DamageAccess::refresh(*child, c, &stage, w);
            DamageAccess::clearStage(stage);
            DamageAccess::drawnOn(stage, window);
            w.remark.clear();
            region.add(window);
            return;
        }
        bool marked = DamageAccess::flagged(stage);
        DamageAccess::clearStage(stage);
        if (marked) DamageAccess::collectChildren(stage, c, w);
        if (w.remark.empty()) return;
        for (Node* n : w.remark) n->changed();
        w.remark.clear();
        if (!DamageAccess::flagged(stage)) return;
    }
}

namespace {

// The first glowing node that region cuts through; null when there is none.
const Node* cutLayer(const Node& n, const DamageRegion& region) {
    if (!DamageAccess::drawable(n) || !region.touches(DamageAccess::drawn(n))) return nullptr;
    if (n.glow() && !region.holds(DamageAccess::drawn(n))) return &n;
    if (auto* k = const_cast<Node&>(n).asContainer())
        for (auto& child : k->children())
            if (const Node* cut = cutLayer(*child, region)) return cut;
    return nullptr;
}

// The whole pixels a node's own content paints fully opaque under m at alpha (empty when it
// does not, or not surely).
PixelRect opaqueInside(const Node& n, const Matrix& m, double alpha) {
    if (alpha != 1) return {};
    auto inner = [](const Rect& r, int margin) {
        return PixelRect{raster::ceilInt(raster::clampCoord(r.x)) + margin, raster::ceilInt(raster::clampCoord(r.y)) + margin,
                         raster::floorInt(raster::clampCoord(r.right())) - margin,
                         raster::floorInt(raster::clampCoord(r.bottom())) - margin};
    };
    if (auto* pic = dynamic_cast<const Picture*>(&n)) {
        if (!pic->image() || !pic->image()->opaque() || m.b != 0 || m.c != 0) return {};
        // Sampling may soften the outermost pixels.
        return inner(m.mapRect({0, 0, double(pic->image()->width()), double(pic->image()->height())}), 1);
    }
    if (dynamic_cast<const TextBox*>(&n)) return {};
    PixelRect best;
    for (auto& it : DamageAccess::drawing(n).items()) {
        Rect r;
        if (it.lineWidth > 0 || alphaOf(it.color) != 0xFF || it.alpha != 1 || !raster::deviceRect(it.path, m, r)) continue;
        PixelRect in = inner(r, 0);
        if (in.area() > best.area()) best = in;
    }
    return best;
}

bool covers(const Node& n, const DamageContext& parent, const PixelRect& r) {
    if (!DamageAccess::drawable(n) || !DamageAccess::drawn(n).contains(r)) return false;
    DamageContext c = DamageAccess::inside(n, parent);
    if (!c.shown || !c.clip.contains(r)) return false;
    PixelRect opaque = opaqueInside(n, c.toWindow, c.alpha);
    if (!opaque.empty() && opaque.contains(r)) return true;
    if (auto* k = const_cast<Node&>(n).asContainer())
        for (auto& child : k->children())
            if (covers(*child, c, r)) return true;
    return false;
}

}  // namespace

void DamageWalk::holdLayers(const Stage& stage, DamageRegion& region) {
    for (;;) {
        const Node* cut = nullptr;
        for (auto& child : stage.children())
            if ((cut = cutLayer(*child, region))) break;
        if (!cut) return;
        region.add(DamageAccess::drawn(*cut));
    }
}

bool DamageWalk::coveredOpaquely(const Stage& stage, const Matrix& toWindow, const PixelRect& window,
                                 const PixelRect& r) {
    const DamageContext c = stageContext(stage, toWindow, window);
    if (!c.clip.contains(r)) return false;
    for (auto& child : stage.children())
        if (covers(*child, c, r)) return true;
    return false;
}

}  // namespace pg
