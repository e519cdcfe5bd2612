/*
 * Draws a stage's children and, once a redraw repeats the one before, sends recorded canvas calls
 * instead of asking the nodes again. draw compares the node revision and the window matrix with
 * those of the last redraw. On a difference it drops the list and renders directly; on a match
 * build runs Node::paint with this object as its sink, unless that is done already, and replay
 * passes the ops to the canvas in recorded order.
 */
#include "draw_list.hpp"

#include <typeinfo>

#include "pg/display/clip.hpp"
#include "pg/display/stage.hpp"

namespace pg {

void DrawList::draw(const Stage& stage, const Matrix& toWindow, Canvas& canvas) {
    const std::uint64_t now = Node::revision();
    if (!drawn_ || revision_ != now || toWindow_ != toWindow) {
        if (built_) {   // let go of the outlines the old calls shared
            ops_.clear();
            clips_.clear();
            built_ = false;
        }
        drawn_ = true;
        revision_ = now;
        toWindow_ = toWindow;
        for (auto& c : stage.children()) c->render(canvas, toWindow, 1, nullptr);
        return;
    }
    if (!built_) build(stage, toWindow);
    replay(canvas);
}

void DrawList::build(const Stage& stage, const Matrix& toWindow) {
    for (auto& c : stage.children()) c->paint(*this, toWindow, 1, nullptr);
    built_ = true;
}

void DrawList::pushClip(const Rect& r) {
    ops_.push_back({Op::PushClip});
    clips_.push_back(r);
}

void DrawList::content(const Node& n, const Matrix& m, double alpha) {
    // The node types known to draw their outlines and nothing else replay those outlines without
    // touching the node; any other type (its own drawContent) is called again.
    const std::type_info& t = typeid(n);
    if (t == typeid(ShapeNode) || t == typeid(Clip) || t == typeid(Container) || t == typeid(Node)) {
        if (!n.drawing_.empty()) ops_.push_back({Op::Items, nullptr, n.drawing_, m, alpha});
    } else {
        // Only a raw pointer is kept. Taking a node out of its container raises the revision, so
        // draw clears the list instead of replaying it.
        ops_.push_back({Op::Content, &n, {}, m, alpha});
    }
}

void DrawList::replay(Canvas& canvas) const {
    // Counts the PushClip ops met so far, as an op does not store its rectangle's index.
    std::size_t clip = 0;
    for (const Op& op : ops_) {
        switch (op.kind) {
        case Op::Items: op.drawing.draw(canvas, op.m, op.alpha); break;
        case Op::Content: static_cast<const Node*>(op.what)->drawContent(canvas, op.m, op.alpha); break;
        case Op::PushClip: canvas.pushClip(clips_[clip++]); break;
        case Op::PopClip: canvas.popClip(); break;
        case Op::PushLayer: canvas.pushLayer(); break;
        case Op::PopLayer: canvas.popLayer(static_cast<const GlowFilter*>(op.what), 1); break;
        }
    }
}

}  // namespace pg
