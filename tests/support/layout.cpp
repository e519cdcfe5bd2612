#include "layout.hpp"

#include <string>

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
    const pg::Node* target;
    pg::Rect area;
    bool counting;
    Lines over;

    void visit(const pg::Node& n, const std::string& path) {
        if (!shown(n)) return;
        if (&n == target) {
            counting = true;
            return;
        }
        auto* c = dynamic_cast<const pg::Container*>(&n);
        if (!c || c->children().empty()) {
            if (counting && n.bounds().intersects(area)) over.push_back(path);
            return;
        }
        if (counting && n.stageMatrix().mapRect(n.drawing().bounds()).intersects(area)) over.push_back(path);
        for (const auto& k : c->children()) visit(*k, pathOf(path, *k));
    }
};

Lines overlapping(const pg::Node& n, const pg::Node& root, bool paintedAfterOnly) {
    OverlapWalk walk{&n, n.bounds(), !paintedAfterOnly, {}};
    if (auto* c = dynamic_cast<const pg::Container*>(&root))
        for (const auto& k : c->children()) walk.visit(*k, pathOf("", *k));
    return walk.over;
}

}  // namespace

Lines paintedOver(const pg::Node& n, const pg::Node& root) { return overlapping(n, root, true); }

Lines meeting(const pg::Node& n, const pg::Node& root) { return overlapping(n, root, false); }

bool within(const pg::Rect& inner, const pg::Rect& outer, double margin) {
    return inner.left() >= outer.left() + margin && inner.right() <= outer.right() - margin &&
           inner.top() >= outer.top() + margin && inner.bottom() <= outer.bottom() - margin;
}

std::shared_ptr<pg::TextBox> visibleText(const pg::Node& n, std::string_view text) {
    if (!shown(n)) return nullptr;
    auto* c = dynamic_cast<const pg::Container*>(&n);
    if (!c) return nullptr;
    for (const auto& k : c->children()) {
        auto box = std::dynamic_pointer_cast<pg::TextBox>(k);
        if (box && shown(*box) && box->text() == text) return box;
        if (auto found = visibleText(*k, text)) return found;
    }
    return nullptr;
}

}  // namespace pgtest
