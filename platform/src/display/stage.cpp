/*
 * Turns pointer, key and text input into events on the stage's nodes, and draws the stage into a
 * canvas, either whole or by changed areas. Window points go through the inverse of the matrix
 * that drawing uses, so hit tests agree with what is shown. Pointer input is stored as a stage
 * point, moves a dragged node, picks a target, settles hover and then emits; scripts queued by the
 * handlers are flushed afterwards. Focus, press, hover and drag are weak references, so a
 * destroyed node simply reads as null.
 */
#include "pg/display/stage.hpp"

#include <algorithm>

#include "pg/display/button.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/text_box.hpp"
#include "damage.hpp"
#include "draw_list.hpp"

namespace pg {

Stage::Stage() = default;
Stage::~Stage() = default;

void Stage::setWindowSize(int w, int h) {
    // At least one pixel each way, so that the scales in toWindow never become zero and the matrix
    // can be inverted for input.
    update(winW_, std::max(1, w));
    update(winH_, std::max(1, h));
}

double Stage::frameRate() const { return Runtime::get().frameRate(); }
void Stage::setFrameRate(double fps) { Runtime::get().setFrameRate(fps); }

Node* Stage::focus() const { return focus_.lock().get(); }

Stage::Settings Stage::settings() const {
    return {width_, height_, scaleMode_, align_, quality_, orientation_, fullScreen_, color_, frameRate(), focus_};
}

void Stage::restore(const Settings& s) {
    width_ = s.width;
    height_ = s.height;
    scaleMode_ = s.scaleMode;
    align_ = s.align;
    quality_ = s.quality;
    orientation_ = s.orientation;
    fullScreen_ = s.fullScreen;
    color_ = s.color;
    // Setting the rate restarts the runtime's frame count from the current time, so an equal rate
    // is left alone to keep the next frame where it was due.
    if (frameRate() != s.frameRate) setFrameRate(s.frameRate);
    setFocus(s.focus.lock().get());
}

void Stage::setFocus(Node* n) {
    auto old = focus_.lock();
    if (old.get() == n) return;
    // Stored before either event goes out, so a handler that asks for the focus already sees the
    // new node.
    focus_ = n ? n->selfPtr() : std::weak_ptr<Node>();
    if (old) {
        Event out(events::focusOut, true);
        old->emit(out);
    }
    if (n) {
        Event in(events::focusIn, true);
        n->emit(in);
    }
}

// A stage size of zero or less counts as 1 to avoid dividing by zero. Letterbox takes the smaller
// scale and centres the rest: an 800x600 stage in a 1000x600 window gets scale 1 and an offset of
// (100, 0).
Matrix Stage::toWindow() const {
    double w = width_ > 0 ? width_ : 1, h = height_ > 0 ? height_ : 1;
    switch (scaleMode_) {
    case ScaleMode::Stretch:
        return Matrix::scaling(winW_ / w, winH_ / h);
    case ScaleMode::Letterbox: {
        double s = std::min(winW_ / w, winH_ / h);
        return Matrix{s, 0, 0, s, (winW_ - w * s) / 2, (winH_ - h * s) / 2};
    }
    case ScaleMode::Actual: {
        // L wins over R and T over B; with neither letter the axis is centred. For a stage 800
        // wide in a window of 1000, L gives 0, R gives 200 and neither gives 100.
        bool left = align_.find('L') != std::string::npos, right = align_.find('R') != std::string::npos;
        bool top = align_.find('T') != std::string::npos, bottom = align_.find('B') != std::string::npos;
        double ox = left ? 0 : right ? winW_ - w : (winW_ - w) / 2;
        double oy = top ? 0 : bottom ? winH_ - h : (winH_ - h) / 2;
        return Matrix::translation(ox, oy);
    }
    }
    return {};
}

Point Stage::windowToStage(double wx, double wy) const { return toWindow().inverted().apply(Point{wx, wy}); }

void Stage::setModalLayer(std::shared_ptr<Container> layer) {
    // The press under way ends before the layer takes over, so the later pointerUp finds nothing
    // down and sends no tap.
    if (layer) cancelPress();
    modal_ = std::move(layer);
}

Node* Stage::targetAt(Point p) {
    // Written as a negated test so that NaN coordinates are rejected too. The right and bottom
    // edges lie outside.
    if (!(p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_)) return nullptr;
    // While a modal layer is set, nothing beneath it can be hit: a point that misses its contents,
    // or a layer that is not a direct child of the stage, yields the layer itself.
    if (modal_) {
        if (modal_->parent() == this) {
            Point local = modal_->localMatrix().inverted().apply(p);
            if (Node* hit = modal_->hitTarget(local)) return hit;
        }
        return modal_.get();
    }
    Node* hit = Container::hitTarget(p);
    return hit ? hit : this;
}

namespace {
void pointerEvent(Node* target, std::string_view type, Point stagePoint, bool bubbles = true) {
    if (!target) return;
    auto hold = target->selfPtr();
    Event e(type, bubbles);
    e.stageX = stagePoint.x;
    e.stageY = stagePoint.y;
    Point local = target->fromStage(stagePoint);
    e.localX = local.x;
    e.localY = local.y;
    target->emit(e);
}

// A node counts as within itself, and a null n is within nothing, so leaving for no target makes
// the whole old chain leave.
bool within(const Node* ancestor, const Node* n) {
    for (const Node* p = n; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

void look(Node* n, Button::Look l) {
    if (auto* b = dynamic_cast<Button*>(n)) b->setLook(l);
}
}  // namespace

// Out and over go to the targets themselves, leave and enter only to the parts of the two parent
// chains that differ. Moving from A to B inside the same panel sends leave to A and enter to B;
// the panel gets neither. Both lists hold their nodes, since handlers may detach or drop them
// midway.
void Stage::updateHover(Node* target) {
    auto old = hover_.lock();
    if (old.get() == target) return;
    hover_ = target ? target->selfPtr() : std::weak_ptr<Node>();
    std::shared_ptr<Node> hold = target ? target->selfPtr() : nullptr;
    if (old) {
        look(old.get(), Button::Look::Up);
        pointerEvent(old.get(), events::pointerOut, pointer_);
        std::vector<std::shared_ptr<Node>> leaving;
        for (Node* p = old.get(); p; p = p->parent())
            if (!within(p, target)) leaving.push_back(p->selfPtr());
        for (auto& n : leaving) pointerEvent(n.get(), events::pointerLeave, pointer_, false);
    }
    if (target) {
        look(target, down_ && pressed() == target ? Button::Look::Down : Button::Look::Over);
        pointerEvent(target, events::pointerOver, pointer_);
        std::vector<std::shared_ptr<Node>> entering;
        for (Node* p = target; p; p = p->parent())
            if (!old || !within(p, old.get())) entering.push_back(p->selfPtr());
        // Outermost first, so a container is entered before what it holds.
        for (auto it = entering.rbegin(); it != entering.rend(); ++it) pointerEvent(it->get(), events::pointerEnter, pointer_, false);
    }
}

Node* Stage::pressed() const { return pressed_.lock().get(); }

void Stage::pointerDown(double wx, double wy) {
    pointer_ = windowToStage(wx, wy);
    // A second press without a release between them cancels the first one.
    if (down_) cancelPress();
    Node* t = targetAt(pointer_);
    updateHover(t);
    down_ = true;
    pressed_ = t ? t->selfPtr() : std::weak_ptr<Node>();
    // Pressing an input box focuses it; pressing elsewhere takes the focus from a text box but
    // leaves any other focused node alone.
    if (auto* box = dynamic_cast<TextBox*>(t); box && box->input())
        setFocus(box);
    else if (dynamic_cast<TextBox*>(focus()))
        setFocus(nullptr);
    look(t, Button::Look::Down);
    pointerEvent(t, events::press, pointer_);
    Runtime::get().flushScripts();
}

void Stage::pointerMove(double wx, double wy) {
    pointer_ = windowToStage(wx, wy);
    // Moved before the hit test, which must see the dragged node at its new place.
    moveDragged();
    Node* t = targetAt(pointer_);
    updateHover(t);
    pointerEvent(t, events::pointerMove, pointer_);
    Runtime::get().flushScripts();
}

void Stage::pointerUp(double wx, double wy) {
    pointer_ = windowToStage(wx, wy);
    moveDragged();
    if (!down_) return;
    // Press state is cleared before any event, so a handler that sets a modal layer does not also
    // cause a pressCancel.
    down_ = false;
    auto pressedNode = pressed_.lock();
    pressed_.reset();
    Node* t = targetAt(pointer_);
    std::shared_ptr<Node> hold = t ? t->selfPtr() : nullptr;
    look(pressedNode.get(), Button::Look::Up);
    look(t, Button::Look::Over);
    pointerEvent(t, events::release, pointer_);
    // Compared with the target found before the release handlers ran, so a node they move still
    // gets its tap.
    const bool tapped = pressedNode && pressedNode.get() == t;
    if (tapped)
        pointerEvent(t, events::tap, pointer_);
    else if (pressedNode)
        pointerEvent(pressedNode.get(), events::releaseOutside, pointer_);
    Runtime::get().flushScripts();
    if (!tapped) return;
    // A tap's handlers often move, hide or replace what was tapped: the pointer stands still, but
    // what lies under it may have changed.
    updateHover(targetAt(pointer_));
    Runtime::get().flushScripts();
}

void Stage::cancelPress() {
    if (!down_) return;
    down_ = false;
    auto p = pressed_.lock();
    pressed_.reset();
    if (p) {
        look(p.get(), Button::Look::Up);
        pointerEvent(p.get(), events::pressCancel, pointer_);
    }
    Runtime::get().flushScripts();
}

void Stage::keyDown(int keyCode) {
    Node* f = focus();
    Node* t = (f && f->onStage()) ? f : this;
    std::shared_ptr<Node> hold = t->selfPtr();
    Event e(events::keyDown, true, true);
    e.keyCode = keyCode;
    t->emit(e);
    // Erasing comes after the event, which gives handlers the chance to prevent it.
    if (auto* box = dynamic_cast<TextBox*>(t); box && box->input() && keyCode == 8 && !e.defaultPrevented()) box->backspace();
    Runtime::get().flushScripts();
}

// The target is chosen afresh, so a key may go down on one node and up on another if the focus
// changed between.
void Stage::keyUp(int keyCode) {
    Node* f = focus();
    Node* t = (f && f->onStage()) ? f : this;
    std::shared_ptr<Node> hold = t->selfPtr();
    Event e(events::keyUp, true, true);
    e.keyCode = keyCode;
    t->emit(e);
    Runtime::get().flushScripts();
}

void Stage::textInput(std::string_view utf8) {
    // A dialog or a full-screen ad over the stage has the keyboard.
    if (modal_) return;
    if (auto* box = dynamic_cast<TextBox*>(focus()); box && box->input() && box->onStage()) {
        auto hold = box->selfPtr();
        box->typeText(utf8);
    }
    Runtime::get().flushScripts();
}

void Stage::setDragged(Node* n, Point grab, bool lockCenter, std::optional<Rect> limits) {
    drag_ = n ? n->selfPtr() : std::weak_ptr<Node>();
    grab_ = grab;
    dragCenter_ = lockCenter;
    dragLimits_ = limits;
    // Applied at once with the last known pointer position, without waiting for the next move.
    moveDragged();
}

Node* Stage::dragged() const { return drag_.lock().get(); }

void Stage::moveDragged() {
    auto n = drag_.lock();
    if (!n) return;
    // Position, grab offset and limits are all in the parent's coordinates: a pointer at (50, 40)
    // there with a grab of (5, 5) puts the node at (45, 35).
    Point local = n->parent() ? n->parent()->fromStage(pointer_) : pointer_;
    double x = dragCenter_ ? local.x : local.x - grab_.x;
    double y = dragCenter_ ? local.y : local.y - grab_.y;
    if (dragLimits_) {
        // std::clamp needs its low bound not above the high one; limits of negative width
        // therefore pin x to their left edge.
        x = std::clamp(x, dragLimits_->x, std::max(dragLimits_->x, dragLimits_->right()));
        y = std::clamp(y, dragLimits_->y, std::max(dragLimits_->y, dragLimits_->bottom()));
    }
    n->setPosition(x, y);
}

void Stage::forgetDeadReferences() {
    for (auto* w : {&focus_, &pressed_, &hover_, &drag_})
        if (w->expired()) w->reset();
}

void Stage::renderTo(Canvas& canvas) const { draw(canvas, nullptr); }

void Stage::damage(const PixelRect& r) {
    if (!r.empty()) damage_.push_back(r);
}

bool Stage::hasChanges() const { return dirty_ || dirtyBelow_ || !damage_.empty(); }

std::vector<PixelRect> Stage::renderChanges(Canvas& canvas) {
    const PixelRect window{0, 0, canvas.width(), canvas.height()};
    DamageRegion region;
    for (auto& r : damage_) region.add(r.intersect(window));
    damage_.clear();
    // Every area the walk finds lies on the window: nodes' areas are clipped to it.
    DamageWalk::collect(*this, toWindow(), window, false, region);
    if (region.empty()) return {};
    DamageWalk::holdLayers(*this, region);
    for (const PixelRect& r : region.rects()) {
        // Edges become origin and size: l 10, t 20, r 40, b 60 gives a clip at (10, 20) of 30 by
        // 40.
        canvas.pushClip({double(r.l), double(r.t), double(r.r - r.l), double(r.b - r.t)});
        draw(canvas, &r);
        canvas.popClip();
    }
    return region.rects();
}

void Stage::draw(Canvas& canvas, const PixelRect* cull) const {
    Matrix m = toWindow();
    Rect area = m.mapRect({0, 0, width_, height_});
    // An opaque stage colour is also the colour of the bars beside the stage, so that the window
    // shows one margin; the stage is then one clear, the frame's largest write, done once.
    const bool opaque = alphaOf(color_) == 0xFF;
    // Under an opaque node, what the clear leaves never shows.
    const bool hidden = cull && DamageWalk::coveredOpaquely(*this, m, {0, 0, canvas.width(), canvas.height()}, *cull);
    // Comes before the stage clip is pushed, so that it reaches the bars as well. A translucent
    // stage colour gets black here and is then blended over it inside the stage area only.
    if (!hidden) canvas.clear(opaque ? color_ : 0xFF000000);
    canvas.pushClip(area);
    if (!opaque && !hidden) canvas.fillPath(Path::rect(0, 0, width_, height_), m, color_, 1);
    if (cull) {
        for (auto& c : children()) c->render(canvas, m, 1, cull);
    } else {
        // Made at the first whole draw and kept for later ones; draws limited to a changed area
        // walk the children directly instead.
        if (!drawList_) drawList_ = std::make_unique<DrawList>();
        drawList_->draw(*this, m, canvas);
    }
    canvas.popClip();
}

}  // namespace pg
