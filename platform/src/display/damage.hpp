#pragma once
// What changed on the window since the stage was last drawn into it, worked out from the marks
// that changes leave on the nodes (Node::changed), and the region to redraw.
#include <vector>

#include "pg/base/geom.hpp"

namespace pg {

class Node;
class Stage;

// Window rectangles to redraw. Overlapping ones are merged, so the rectangles never overlap and
// a glowing node held whole by one is drawn whole wherever it is drawn; past a handful, the two
// that waste the least area together are merged.
class DamageRegion {
public:
    void add(PixelRect r);
    const std::vector<PixelRect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    bool touches(const PixelRect& r) const;
    bool holds(const PixelRect& r) const;   // every rectangle touching r contains it

private:
    static constexpr std::size_t kMaxRects = 8;
    std::vector<PixelRect> rects_;
};

struct DamageWalk {
    // The old and the new window area of every marked node on the stage go into region, and the
    // marks are cleared; all means the whole window (and every node's area is worked out anew).
    static void collect(Stage& stage, const Matrix& toWindow, const PixelRect& window, bool all,
                        DamageRegion& region);
    // Grows region until each glowing node it touches lies inside it whole: the glow is made
    // from the whole layer, so part of a layer would glow differently.
    static void holdLayers(const Stage& stage, DamageRegion& region);
    // Whether an opaque node covers r on every pixel, so that nothing under it shows.
    static bool coveredOpaquely(const Stage& stage, const Matrix& toWindow, const PixelRect& window,
                                const PixelRect& r);
};

}  // namespace pg
