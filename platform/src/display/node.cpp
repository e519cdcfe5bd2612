/*
 * Implements the display tree: outlines, nodes with position, glow and mask, and containers that
 * order their children. Setters report through changed, which marks the node and its ancestors so
 * that the damage walk and DrawList know what to draw again. Drawing runs down the tree in paint,
 * multiplying matrices and alpha and handing each step to a sink; pointer tests run down it with
 * inverted matrices. A mask and the node it masks point at each other, and both links have to be
 * kept in step. Adding and removing children sends events whose handlers may alter the tree, so
 * positions are looked up again afterwards.
 */
#include "pg/display/node.hpp"

#include <cmath>

#include "pg/display/stage.hpp"
#include "pg/raster/raster_canvas.hpp"
#include "draw_list.hpp"
#include "pixel_overlap.hpp"

namespace pg {

// ---- Drawing ----

std::vector<Drawing::Item>& Drawing::own() {
    // Copies of a Drawing share one item list, as DrawList's ops do with the nodes. A shared list
    // is copied before it is written to, so the other holders keep the outlines they had.
    if (!items_)
        items_ = std::make_shared<std::vector<Item>>();
    else if (items_.use_count() > 1)
        items_ = std::make_shared<std::vector<Item>>(*items_);
    return *items_;
}

void Drawing::fill(Path p, Argb color, double alpha) { own().push_back({std::move(p), color, alpha, 0}); }

void Drawing::stroke(Path p, double width, Argb color, double alpha) {
    // Zero marks an item as a fill, so a stroke without a positive width gets width 1.
    own().push_back({std::move(p), color, alpha, width > 0 ? width : 1});
}

Rect Drawing::bounds() const {
    Rect r;
    for (auto& it : items()) {
        Rect b = it.path.bounds();
        if (it.lineWidth > 0) {
            // A stroke reaches half its width beyond the path on each side: a path from 0 to 10
            // with line width 4 spans -2 to 12.
            double h = it.lineWidth / 2;
            b = {b.x - h, b.y - h, b.width + it.lineWidth, b.height + it.lineWidth};
        }
        r = r.united(b);
    }
    return r;
}

void Drawing::draw(Canvas& canvas, const Matrix& m, double alpha) const {
    for (auto& it : items()) {
        if (it.lineWidth > 0)
            canvas.strokePath(it.path, m, it.lineWidth, it.color, alpha * it.alpha);
        else
            canvas.fillPath(it.path, m, it.color, alpha * it.alpha);
    }
}

bool Drawing::contains(Point p) const {
    for (auto& it : items()) {
        if (it.lineWidth > 0) {
            // A stroke is hit on the frame around its path's bounds, not along the path itself.
            // With bounds from 0 to 100 and width 4, the frame lies between -2 to 102 and 2 to 98,
            // so (1, 50) hits and (50, 50) does not.
            Rect b = it.path.bounds();
            double h = it.lineWidth / 2;
            Rect outer{b.x - h, b.y - h, b.width + it.lineWidth, b.height + it.lineWidth};
            Rect inner{b.x + h, b.y + h, b.width - it.lineWidth, b.height - it.lineWidth};
            if (outer.contains(p.x, p.y) && !inner.contains(p.x, p.y)) return true;
        } else if (it.path.contains(p.x, p.y)) {
            return true;
        }
    }
    return false;
}

// ---- Node ----

std::uint64_t Node::revision_ = 0;

Node::Node() = default;
Node::~Node() {
    // The mask can outlive this node, so its link back is cleared, but only if no other node has
    // taken the mask over since. Clearing comes before changed, which would otherwise follow the
    // link into the node being destroyed.
    if (extras_ && extras_->mask && extras_->mask->maskOf() == this) {
        // No longer a mask, it is drawn again.
        extras_->mask->extras_->maskOf = nullptr;
        extras_->mask->changed();
    }
    forgetMarks(*this);
}

void Node::changed() {
    ++revision_;
    // Set before the walk up, because the walk may come back here through a mask and stops at a
    // node already marked.
    dirty_ = true;
    for (Node* n = this; n; n = n->parent_) {
        ++n->changes_;
        if (n != this) n->dirtyBelow_ = true;
        // What a mask covers is what its masked node shows (a marked one is redrawn anyway,
        // which also ends the walk when a node lies inside its own mask).
        if (Node* masked = n->maskOf(); masked && !masked->dirty_) masked->changed();
    }
}

// The setters note that code placed the node, even if the value stays the same; place and
// placeVisible leave that flag alone.
void Node::setX(double v) { update(x_, v); codePlaced_ = true; }
void Node::setY(double v) { update(y_, v); codePlaced_ = true; }
void Node::setScaleX(double v) { update(sx_, v); codePlaced_ = true; }
void Node::setScaleY(double v) { update(sy_, v); codePlaced_ = true; }
void Node::setRotation(double deg) {
    // Brings the angle into the range above -180 up to and including 180: 270 becomes -90, and
    // -180 becomes 180.
    deg = std::fmod(deg, 360.0);
    if (deg > 180) deg -= 360;
    if (deg <= -180) deg += 360;
    update(rot_, deg);
    codePlaced_ = true;
}
// NaN becomes 0, as it would pass the a <= 0 test in paint and spoil the alpha of the whole
// subtree.
void Node::setAlpha(double a) { update(alpha_, std::isnan(a) ? 0 : a); codePlaced_ = true; }
void Node::setVisible(bool v) { update(visible_, v); codePlaced_ = true; }
void Node::placeVisible(bool v) { update(visible_, v); }

void Node::place(double x, double y, double sx, double sy, double rot, double alpha) {
    update(x_, x);
    update(y_, y);
    update(sx_, sx);
    update(sy_, sy);
    update(rot_, rot);
    update(alpha_, alpha);
}

Matrix Node::localMatrix() const {
    if (rot_ == 0) return {sx_, 0, 0, sy_, x_, y_};
    return Matrix::compose(x_, y_, sx_, sy_, rot_);
}

Matrix Node::stageMatrix() const {
    Matrix m = localMatrix();
    // Stops below the stage, so the stage's own matrix is left out. For a node off the stage the
    // result includes every ancestor up to the topmost.
    for (Node* p = parent_; p && !p->asStage(); p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Point Node::toStage(Point local) const { return stageMatrix().apply(local); }
Point Node::fromStage(Point s) const { return stageMatrix().inverted().apply(s); }

Rect Node::ownBounds() const {
    Rect r = contentBounds();
    return r.united(childrenBounds(Matrix{}));
}

Rect Node::bounds(const Node* space) const {
    Matrix toSpace = stageMatrix();
    if (space) toSpace = space->stageMatrix().inverted() * toSpace;
    // Each content rectangle is mapped on its own and then united, which gives a tighter box under
    // rotation than mapping the united box.
    Rect r = toSpace.mapRect(contentBounds());
    return r.united(childrenBounds(toSpace));
}

double Node::width() const { return localMatrix().mapRect(ownBounds()).width; }
double Node::height() const { return localMatrix().mapRect(ownBounds()).height; }

void Node::setWidth(double w) {
    Rect b = ownBounds();
    // Works from the unscaled bounds, so it also recovers from scale 0: content 100 wide set to
    // 300 gets scale 3. Empty or rotated nodes are left as they are, since one scale factor could
    // not give the asked width there.
    if (b.width > 0 && std::abs(rot_) < 1e-9) setScaleX(w / b.width);
}

void Node::setHeight(double h) {
    Rect b = ownBounds();
    if (b.height > 0 && std::abs(rot_) < 1e-9) setScaleY(h / b.height);
}

Stage* Node::stage() const {
    Node* n = const_cast<Node*>(this);
    while (n->parent_) n = n->parent_;
    return n->asStage();
}

const Node* Node::topmost() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Emitter* Node::eventParent() const { return parent_; }

const std::string& Node::name() const {
    static const std::string none;
    return extras_ ? extras_->name : none;
}

void Node::setName(std::string n) {
    if (!n.empty() || extras_) extras().name = std::move(n);
}

Node::Extras& Node::extras() {
    // Made on first need, so a plain node carries only a null pointer; the getters answer with
    // shared empty values and must not create it.
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

void Node::setGlow(std::optional<GlowFilter> g) {
    if (g || extras_) update(extras().glow, std::move(g));
}

const std::optional<GlowFilter>& Node::glow() const {
    static const std::optional<GlowFilter> none;
    return extras_ ? extras_->glow : none;
}

void Node::setMask(std::shared_ptr<Node> m) {
    if (!m && !extras_) return;
    auto& mask = extras().mask;
    if (m == mask) return;
    changed();
    if (mask) {
        // Another node may have taken this mask since; its link must stay.
        if (mask->maskOf() == this) mask->extras_->maskOf = nullptr;
        // No longer a mask, it is drawn again.
        mask->changed();
    }
    mask = std::move(m);
    if (mask) {
        // Marked while maskOf still names the node it masked before, if there is one, so that node
        // is marked for redrawing too.
        mask->changed();
        mask->extras().maskOf = this;
    }
}

const std::shared_ptr<Node>& Node::mask() const {
    static const std::shared_ptr<Node> none;
    return extras_ ? extras_->mask : none;
}

Value Node::prop(std::string_view key) const { return extras_ ? extras_->props.get(key) : Value(); }
void Node::setProp(std::string_view key, Value v) {
    Value& props = extras().props;
    if (!props.isObject()) props = Value::object();
    props.set(key, std::move(v));
}
bool Node::hasProp(std::string_view key) const { return extras_ && extras_->props.has(key); }

void Node::beginDrag(bool lockCenter, std::optional<Rect> limits) {
    if (Stage* s = stage()) {
        // The pointer's distance from the node's origin is kept in the parent's space, so the node
        // need not jump to the pointer: pointer at 50 and x at 30 give 20.
        Point local = parent_ ? parent_->fromStage(s->pointer()) : s->pointer();
        s->setDragged(this, {local.x - x_, local.y - y_}, lockCenter, limits);
    }
}

void Node::endDrag() {
    if (Stage* s = stage(); s && s->dragged() == this) s->setDragged(nullptr, {}, false, {});
}

bool Node::overlaps(const Node& other) const { return bounds(nullptr).intersects(other.bounds(nullptr)); }

bool Node::overlapsPixels(const Node& other) const { return pixelsOverlap(*this, other); }

bool Node::hitsStagePoint(double sx, double sy, bool exact) const {
    if (!exact) return bounds(nullptr).contains(sx, sy);
    Matrix pm = parent_ ? parent_->stageMatrix() : Matrix{};
    Point local = (pm * localMatrix()).inverted().apply(Point{sx, sy});
    return coversPoint(local);
}

Rect Node::maskClip(const Matrix& parentToDevice) const {
    // A mask is in its own parent's space: take its bounds on the canvas.
    const Node& mask = *extras_->mask;
    // The first three factors take stage coordinates to the device, the last takes the mask to the
    // stage. With a parent at stage x 100, this node at 10 and a device scale of 2, stage 110 maps
    // to own 0 and on to device 220; a mask at stage 30 thus lands at 60. The clip is the mask's
    // bounding box, not its outline.
    Matrix toDevice = parentToDevice * localMatrix() * stageMatrix().inverted() * mask.stageMatrix();
    return toDevice.mapRect(mask.ownBounds());
}

// Draws what the walk meets.
struct Node::CanvasSink {
    Canvas& canvas;
    void pushClip(const Rect& r) { canvas.pushClip(r); }
    void popClip() { canvas.popClip(); }
    void pushLayer() { canvas.pushLayer(); }
    void popLayer(const GlowFilter* glow) { canvas.popLayer(glow, 1); }
    void content(const Node& n, const Matrix& m, double alpha) { n.drawContent(canvas, m, alpha); }
};

// The clip is pushed outside the layer, so the mask cuts the glow as well, and both are popped in
// reverse order. Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
template <class Sink>
void Node::paint(Sink& sink, const Matrix& parentToDevice, double parentAlpha, const PixelRect* cull) const {
    if (!visible_ || maskOf()) return;
    double a = parentAlpha * alpha_;
    if (a <= 0) return;
    // Returning here skips the children too, so drawn_ has to cover the whole subtree and be up to
    // date whenever cull is given.
    if (cull && !drawn_.intersects(*cull)) return;
    Matrix m = parentToDevice * localMatrix();
    const Node* mask = extras_ ? extras_->mask.get() : nullptr;
    const GlowFilter* glow = extras_ && extras_->glow ? &*extras_->glow : nullptr;
    if (mask) sink.pushClip(maskClip(parentToDevice));
    if (glow) sink.pushLayer();
    sink.content(*this, m, a);
    if (auto* box = const_cast<Node*>(this)->asContainer())
        for (auto& c : box->children()) c->paint(sink, m, a, cull);
    if (glow) sink.popLayer(glow);
    if (mask) sink.popClip();
}

// The template's body is visible only here, while DrawList::build uses it from another source
// file; without this line the program would not link.
template void Node::paint<DrawList>(DrawList&, const Matrix&, double, const PixelRect*) const;

void Node::render(Canvas& canvas, const Matrix& parentToDevice, double parentAlpha, const PixelRect* cull) const {
    CanvasSink sink{canvas};
    paint(sink, parentToDevice, parentAlpha, cull);
}

void Node::renderOwn(Canvas& canvas, const Matrix& ownToDevice) const {
    // Keeps the node's glow but ignores its position, alpha, visibility and mask; the children are
    // painted with all of theirs.
    const GlowFilter* glow = extras_ && extras_->glow ? &*extras_->glow : nullptr;
    if (glow) canvas.pushLayer();
    drawContent(canvas, ownToDevice, 1);
    CanvasSink sink{canvas};
    if (auto* box = const_cast<Node*>(this)->asContainer())
        for (auto& c : box->children()) c->paint(sink, ownToDevice, 1, nullptr);
    if (glow) canvas.popLayer(glow, 1);
}

void Node::drawContent(Canvas& canvas, const Matrix& m, double alpha) const { drawing_.draw(canvas, m, alpha); }

Rect Node::contentBounds() const { return drawing_.bounds(); }
bool Node::contentHit(Point local) const { return drawing_.contains(local); }

bool Node::refusesPointerAt(Point local) const {
    if (!visible_ || maskOf()) return true;
    const Node* mask = extras_ ? extras_->mask.get() : nullptr;
    if (!mask) return false;
    // The mask lives in another parent's space, so both are compared on the stage, by the mask's
    // bounding box.
    Point s = stageMatrix().apply(local);
    return !mask->bounds(nullptr).contains(s.x, s.y);
}

Node* Node::hitTarget(Point local) {
    if (refusesPointerAt(local)) return nullptr;
    return contentHit(local) ? this : nullptr;
}

bool Node::coversPoint(Point local) const {
    if (!visible_ || maskOf()) return false;
    return contentHit(local);
}

// ---- Container ----

Container::Container() = default;

Container::~Container() {
    // Children held elsewhere live on, so their parent pointers must not be left pointing here. No
    // events are sent.
    for (auto& c : children()) c->parent_ = nullptr;
}

std::shared_ptr<Node> Container::addChild(std::shared_ptr<Node> child) {
    if (!child) return nullptr;
    std::size_t idx = childCount();
    // Already a child, it moves to the end without raising the count: among three children the
    // last index is 2.
    if (child->parent_ == this) idx = childCount() - 1;
    return addChildAt(std::move(child), idx);
}

std::shared_ptr<Node> Container::addChildAt(std::shared_ptr<Node> child, std::size_t index) {
    if (!child || child.get() == this) return nullptr;
    // Refuses to put a container inside itself or its own descendant, which would make the walks
    // up and down the tree endless.
    if (auto* c = child->asContainer(); c && c->contains(this)) return nullptr;
    if (child->parent_ == this) {
        setChildIndex(child.get(), index);
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    // A child added by code is no longer the timeline's.
    child->placement_ = -1;
    // The index is limited only now, since handlers run by the removal above may have changed the
    // number of children.
    insertChild(child, std::min(index, childCount()));
    return child;
}

void Container::putAt(std::size_t slot, std::shared_ptr<Node> child) {
    // Records the child's place in kids_ along with the move. indexOf relies on it, so whoever
    // shifts children must go through here or renumber them.
    child->slot_ = std::uint32_t(slot);
    kids_[slot] = std::move(child);
}

void Container::insertChild(std::shared_ptr<Node> child, std::size_t index) {
    keepForWalk();
    const std::size_t n = childCount();
    index = std::min(index, n);
    // Children occupy kids_ from head_ on, with free slots before it, so that an insertion shifts
    // only the shorter side. Ten children and index 2: 11 free slots go in front, head_ drops from
    // 11 to 10, two children move down by one, and the new one takes slot 12.
    if (index < n / 2 && head_ == 0) {
        // Make room at the front, as much as there are children.
        kids_.insert(kids_.begin(), n + 1, nullptr);
        head_ = n + 1;
        for (std::size_t s = head_; s < kids_.size(); ++s) kids_[s]->slot_ = std::uint32_t(s);
    }
    if (index < n / 2) {
        --head_;
        for (std::size_t s = head_; s < head_ + index; ++s) putAt(s, std::move(kids_[s + 1]));
        putAt(head_ + index, child);
    } else {
        kids_.emplace_back();
        for (std::size_t s = kids_.size() - 1; s > head_ + index; --s) putAt(s, std::move(kids_[s - 1]));
        putAt(head_ + index, child);
    }
    child->parent_ = this;
    if (child->asContainer()) ++boxes_;
    // Drawn nowhere yet: only where it will be.
    child->drawn_ = {};
    child->dirty_ = false;
    child->changed();
    // Sent once the child is linked, so the event bubbles through its new ancestors.
    Event joined(events::joined, true);
    child->emit(joined);
    // A handler may have moved the child on, in which case that later insertion tells it about the
    // stage.
    if (onStage() && child->parent_ == this) notifyStage(*child, true);
}

std::shared_ptr<Node> Container::detachChild(std::size_t index) {
    if (index >= childCount()) return nullptr;
    auto child = kids_[head_ + index];
    // Sent while the child is still linked, so the events pass through its old ancestors and
    // handlers can still reach the stage.
    Event left(events::left, true);
    child->emit(left);
    if (onStage()) notifyStage(*child, false);
    // Handlers may have moved it meanwhile.
    int now = indexOf(child.get());
    if (now < 0) return child;
    // Once detached, the child is out of reach of a walk over the stage, so the area it leaves is
    // reported directly.
    if (Stage* s = stage()) s->damage(child->drawn_);
    child->drawn_ = {};
    // Keeps DrawList from replaying calls that still point at the removed node.
    ++revision_;
    keepForWalk();
    const auto i = std::size_t(now), n = childCount();
    // Closes the gap from the nearer end. Removing index 2 of ten moves children 1 and 0 up one
    // slot and advances head_; removing index 7 moves the last two down.
    if (i < n / 2) {
        for (std::size_t s = head_ + i; s > head_; --s) putAt(s, std::move(kids_[s - 1]));
        kids_[head_++] = nullptr;
    } else {
        for (std::size_t s = head_ + i; s + 1 < kids_.size(); ++s) putAt(s, std::move(kids_[s + 1]));
        kids_.pop_back();
    }
    if (head_ > 2 * childCount() + 32 || head_ == kids_.size()) {   // give back room nobody uses
        kids_.erase(kids_.begin(), kids_.begin() + std::ptrdiff_t(head_));
        head_ = 0;
        for (std::size_t s = 0; s < kids_.size(); ++s) kids_[s]->slot_ = std::uint32_t(s);
    }
    child->parent_ = nullptr;
    for (Node* n = this; n; n = n->parent_) ++n->changes_;
    if (child->asContainer()) --boxes_;
    return child;
}

std::shared_ptr<Node> Container::removeChild(const Node* child) {
    int i = indexOf(child);
    if (i < 0) return nullptr;
    return detachChild(std::size_t(i));
}

std::shared_ptr<Node> Container::removeChildAt(std::size_t index) { return detachChild(index); }

void Container::removeAllChildren() {
    while (childCount()) detachChild(childCount() - 1);
}

std::shared_ptr<Node> Container::childAt(std::size_t i) const { return i < childCount() ? kids_[head_ + i] : nullptr; }

std::shared_ptr<Node> Container::child(std::string_view path) const {
    // Resolves one name per level: "a.b" looks for a here, then b inside it. The first child with
    // a matching name decides; later ones of the same name are not tried.
    auto dot = path.find('.');
    std::string_view head = path.substr(0, dot);
    for (auto& c : children()) {
        if (c->name() != head) continue;
        if (dot == std::string_view::npos) return c;
        if (auto* box = c->asContainer()) return box->child(path.substr(dot + 1));
        return nullptr;
    }
    return nullptr;
}

int Container::indexOf(const Node* child) const {
    // Takes constant time: the remembered slot is checked against kids_ instead of searching.
    if (!child || child->parent_ != this || child->slot_ < head_ || child->slot_ >= kids_.size() ||
        kids_[child->slot_].get() != child)
        return -1;
    return int(child->slot_ - head_);
}

void Container::setChildIndex(const Node* child, std::size_t index) {
    int from = indexOf(child);
    if (from < 0) return;
    // The child was found, so the count is at least one and the subtraction cannot wrap.
    const std::size_t to = std::min(index, childCount() - 1);
    if (to == std::size_t(from)) return;
    keepForWalk();
    // A second reference keeps the child while its slot is overwritten. Moving B from 1 to 3 in A
    // B C D gives A C D B.
    auto c = kids_[child->slot_];
    c->changed();
    // Shift the children between the two places by one.
    if (to > std::size_t(from))
        for (std::size_t s = head_ + std::size_t(from); s < head_ + to; ++s) putAt(s, std::move(kids_[s + 1]));
    else
        for (std::size_t s = head_ + std::size_t(from); s > head_ + to; --s) putAt(s, std::move(kids_[s - 1]));
    putAt(head_ + to, std::move(c));
}

bool Container::contains(const Node* n) const {
    for (const Node* p = n; p; p = p->parent()) {
        if (p == this) return true;
    }
    return false;
}

Rect Container::childrenBounds(const Matrix& m) const {
    Rect r;
    for (auto& c : children()) {
        // Masks are not drawn and do not count; invisible children do.
        if (c->maskOf()) continue;
        Matrix cm = m * c->localMatrix();
        r = r.united(cm.mapRect(c->contentBounds()));
        r = r.united(c->childrenBounds(cm));
    }
    return r;
}

Node* Container::hitTarget(Point local) {
    if (refusesPointerAt(local)) return nullptr;
    const auto kids = children();
    // Later children are drawn over earlier ones, so the search starts at the last. The first
    // child hit settles the result, even when that is null, and nothing beneath it is tried.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto& c = *it;
        Point cl = c->localMatrix().inverted().apply(local);
        Node* hit = c->hitTarget(cl);
        if (!hit) continue;
        if (!childrenTakePresses_) return takesPresses() ? this : nullptr;
        if (hit->targetable() && hit->takesPresses()) return hit;
        // A shape, static text or a node that refuses presses: the pointer goes to its container.
        return takesPresses() ? this : nullptr;
    }
    // The container's own content is drawn beneath its children, so it is tested after them.
    if (contentHit(local)) return takesPresses() ? this : nullptr;
    return nullptr;
}

bool Container::coversPoint(Point local) const {
    if (!visible() || maskOf()) return false;
    if (contentHit(local)) return true;
    for (auto& c : children())
        if (c->coversPoint(c->localMatrix().inverted().apply(local))) return true;
    return false;
}

void notifyStage(Node& n, bool joined) {
    auto hold = n.selfPtr();
    Event e(joined ? events::joinedStage : events::leftStage);
    n.emit(e);
    if (auto* box = n.asContainer()) {
        // Handlers may add or remove children, so a copy is walked, which also keeps each child
        // alive until its turn.
        std::vector<std::shared_ptr<Node>> kids(box->children().begin(), box->children().end());
        for (auto& k : kids) notifyStage(*k, joined);
    }
}

}  // namespace pg
