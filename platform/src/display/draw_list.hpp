#pragma once
// The calls a full redraw of the stage's children makes, kept from one redraw to the next: while
// no node anywhere changed (Node::revision) and the stage maps to the window the same way, a
// redraw replays them instead of walking the tree again. They are recorded only when a redraw
// repeats the one before it, so a tree that changes every frame is walked as it always was.
#include <cstdint>
#include <vector>

#include "pg/base/geom.hpp"
#include "pg/display/node.hpp"

namespace pg {

class DrawList {
public:
    // Draws the stage's children under toWindow.
    void draw(const Stage& stage, const Matrix& toWindow, Canvas& canvas);

    // The walk's sink (Node::paint).
    void pushClip(const Rect& r);
    void popClip() { ops_.push_back({Op::PopClip}); }
    void pushLayer() { ops_.push_back({Op::PushLayer}); }
    void popLayer(const GlowFilter* glow) { ops_.push_back({Op::PopLayer, glow}); }
    void content(const Node& n, const Matrix& m, double alpha);

private:
    void build(const Stage& stage, const Matrix& toWindow);
    void replay(Canvas& canvas) const;

    struct Op {
        enum Kind : std::uint8_t { Items, Content, PushClip, PopClip, PushLayer, PopLayer } kind;
        const void* what = nullptr;   // Content: the node; PopLayer: its glow
        Drawing drawing{};            // Items: shares the node's outlines
        Matrix m{};
        double alpha = 1;
    };
    std::vector<Op> ops_;
    std::vector<Rect> clips_;   // of the PushClip ops, in order
    bool drawn_ = false;   // revision_ and toWindow_ are those of the last redraw
    bool built_ = false;   // ops_ hold it
    std::uint64_t revision_ = 0;
    Matrix toWindow_{};
};

}  // namespace pg
