/*
 * Answers layout questions by walking the display tree in child order, which is paint order, and
 * by rendering the stage. The overlap checks share one walk that differs only in when it starts
 * counting. Hidden or fully transparent nodes end the walk for their whole subtree. Readability
 * combines a render without the text and the contrast formula.
 */
#include "layout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "pg/raster/raster_canvas.hpp"

namespace pgtest {

namespace {

bool shown(const pg::Node& n) { return n.visible() && n.alpha() > 0; }

std::string pathOf(const std::string& parent, const pg::Node& n) {
    const std::string name = n.name().empty() ? "?" : n.name();
    return parent.empty() ? name : parent + "." + name;
}

// Collects, in paint order, the visible nodes whose bounds meet the target's once counting is
// on: from the start, or from the target on for what is painted over it.
struct OverlapWalk {
    // The node asked about; area is its stage bounds, and paths of nodes that meet it gather in
    // over.
    const pg::Node* target;
    pg::Rect area;
    bool counting;
    Lines over;

    void visit(const pg::Node& n, const std::string& path) {
        if (!shown(n)) return;
        // Counting starts here for what is painted later; returning at once keeps the target and
        // its subtree out of the result.
        if (&n == target) {
            counting = true;
            return;
        }
        auto* c = dynamic_cast<const pg::Container*>(&n);
        // A leaf counts by its full bounds.
        if (!c || c->children().empty()) {
            if (counting && n.bounds().intersects(area)) over.push_back(path);
            return;
        }
        // A parent's full bounds would include its children, which are visited on their own, so
        // only its own drawing is compared, mapped to the stage.
        if (counting && n.stageMatrix().mapRect(n.drawing().bounds()).intersects(area)) over.push_back(path);
        for (const auto& k : c->children()) visit(*k, pathOf(path, *k));
    }
};

Lines overlapping(const pg::Node& n, const pg::Node& root, bool paintedAfterOnly) {
    // With paintedAfterOnly false, counting is on from the first node.
    OverlapWalk walk{&n, n.bounds(), !paintedAfterOnly, {}};
    if (auto* c = dynamic_cast<const pg::Container*>(&root))
        for (const auto& k : c->children()) walk.visit(*k, pathOf("", *k));
    return walk.over;
}

}  // namespace

Lines paintedOver(const pg::Node& n, const pg::Node& root) { return overlapping(n, root, true); }

Lines meeting(const pg::Node& n, const pg::Node& root) { return overlapping(n, root, false); }

bool within(const pg::Rect& inner, const pg::Rect& outer, double margin) {
    // Touching the limit counts as inside: with an outer span of 0 to 100 and margin 5, an inner
    // span of 5 to 95 passes and 4 to 95 fails.
    return inner.left() >= outer.left() + margin && inner.right() <= outer.right() - margin &&
           inner.top() >= outer.top() + margin && inner.bottom() <= outer.bottom() - margin;
}

std::shared_ptr<pg::TextBox> visibleText(const pg::Node& n, std::string_view text) {
    if (!shown(n)) return nullptr;
    auto* c = dynamic_cast<const pg::Container*>(&n);
    if (!c) return nullptr;
    for (const auto& k : c->children()) {
        auto box = std::dynamic_pointer_cast<pg::TextBox>(k);
        // Each child is checked before its own subtree and before later siblings, so the first
        // match in paint order wins.
        if (box && shown(*box) && box->text() == text) return box;
        if (auto found = visibleText(*k, text)) return found;
    }
    return nullptr;
}

double contrast(pg::Argb a, pg::Argb b) {
    auto luminance = [](pg::Argb c) {
        auto channel = [](unsigned v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        // Alpha plays no part; the colour channels alone are weighed.
        return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel(c & 0xFF);
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so argument order doesn't matter: white and black give 1.05
    // / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double readability(pg::Stage& stage, pg::TextBox& text) {
    pg::RasterCanvas canvas(stage.windowWidth(), stage.windowHeight());
    // Hidden for the render so that the sampled pixel is background, not a glyph. It is made
    // visible afterwards whatever it was before, so the text must be shown when this is called.
    text.setVisible(false);
    stage.renderTo(canvas);
    text.setVisible(true);
    const pg::Rect& box = text.box();
    // Limits the height to the box: text 20 high in a box 50 high is sampled 10 below the top.
    const double line = std::min(text.textHeight(), box.height);
    const pg::Point at = stage.toWindow().apply(text.toStage({box.x + box.width / 2, box.y + line / 2}));
    // The canvas has the window's size, so the sampled point must lie inside the window.
    return contrast(text.style().color, canvas.pixels().at(int(at.x), int(at.y)));
}

}  // namespace pgtest
