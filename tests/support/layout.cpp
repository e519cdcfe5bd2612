#include "layout.hpp"

#include <string>

namespace pgtest {

namespace {

bool shown(const pg::Node& n) { return n.visible() && n.alpha() > 0; }

std::string pathOf(const std::string& parent, const pg::Node& n) {
    const std::string name = n.name().empty() ? "?" : n.name();
    return parent.empty() ? name : parent + "." + name;
}

struct OverWalk {
    const pg::Node* target;
    pg::Rect area;
    bool passed = false;
    Lines over;

    void visit(const pg::Node& n, const std::string& path) {
        if (!shown(n)) return;
        if (&n == target) {
            passed = true;
            return;
        }
        auto* c = dynamic_cast<const pg::Container*>(&n);
        if (!c || c->children().empty()) {
            if (passed && n.bounds().intersects(area)) over.push_back(path);
            return;
        }
        if (passed && n.stageMatrix().mapRect(n.drawing().bounds()).intersects(area)) over.push_back(path);
        for (const auto& k : c->children()) visit(*k, pathOf(path, *k));
    }
};

}  // namespace

Lines paintedOver(const pg::Node& n, const pg::Node& root) {
    OverWalk walk{&n, n.bounds()};
    auto* c = dynamic_cast<const pg::Container*>(&root);
    if (c)
        for (const auto& k : c->children()) walk.visit(*k, pathOf("", *k));
    return walk.over;
}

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
