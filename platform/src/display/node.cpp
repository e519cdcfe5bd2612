#include "pg/display/node.hpp"

#include <cmath>

#include "pg/display/stage.hpp"
#include "pg/raster/raster_canvas.hpp"

namespace pg {

// ---- Drawing ----

void Drawing::fill(Path p, Argb color, double alpha) { items.push_back({std::move(p), color, alpha, 0}); }

void Drawing::stroke(Path p, double width, Argb color, double alpha) {
    items.push_back({std::move(p), color, alpha, width > 0 ? width : 1});
}

Rect Drawing::bounds() const {
    Rect r;
    for (auto& it : items) {
        Rect b = it.path.bounds();
        if (it.lineWidth > 0) {
            double h = it.lineWidth / 2;
            b = {b.x - h, b.y - h, b.width + it.lineWidth, b.height + it.lineWidth};
        }
        r = r.united(b);
    }
    return r;
}

bool Drawing::contains(Point p) const {
    for (auto& it : items) {
        if (it.lineWidth > 0) {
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

Node::Node() = default;
Node::~Node() = default;

void Node::setX(double v) { x_ = v; codePlaced_ = true; }
void Node::setY(double v) { y_ = v; codePlaced_ = true; }
void Node::setScaleX(double v) { sx_ = v; codePlaced_ = true; }
void Node::setScaleY(double v) { sy_ = v; codePlaced_ = true; }
void Node::setRotation(double deg) {
    deg = std::fmod(deg, 360.0);
    if (deg > 180) deg -= 360;
    if (deg <= -180) deg += 360;
    rot_ = deg;
    codePlaced_ = true;
}
void Node::setAlpha(double a) { alpha_ = std::isnan(a) ? 0 : a; codePlaced_ = true; }
void Node::setVisible(bool v) { visible_ = v; codePlaced_ = true; }

void Node::place(double x, double y, double sx, double sy, double rot, double alpha) {
    x_ = x; y_ = y; sx_ = sx; sy_ = sy; rot_ = rot; alpha_ = alpha;
}

Matrix Node::localMatrix() const {
    if (rot_ == 0) return {sx_, 0, 0, sy_, x_, y_};
    return Matrix::compose(x_, y_, sx_, sy_, rot_);
}

Matrix Node::stageMatrix() const {
    Matrix m = localMatrix();
    for (const Node* p = parent_; p && !dynamic_cast<const Stage*>(p); p = p->parent_) m = p->localMatrix() * m;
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
    Rect r = toSpace.mapRect(contentBounds());
    return r.united(childrenBounds(toSpace));
}

double Node::width() const { return localMatrix().mapRect(ownBounds()).width; }
double Node::height() const { return localMatrix().mapRect(ownBounds()).height; }

void Node::setWidth(double w) {
    Rect b = ownBounds();
    if (b.width > 0 && std::abs(rot_) < 1e-9) setScaleX(w / b.width);
}

void Node::setHeight(double h) {
    Rect b = ownBounds();
    if (b.height > 0 && std::abs(rot_) < 1e-9) setScaleY(h / b.height);
}

Stage* Node::stage() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<Stage*>(dynamic_cast<const Stage*>(n));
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

void Node::setMask(std::shared_ptr<Node> m) {
    if (mask_) mask_->isMask_ = false;
    mask_ = std::move(m);
    if (mask_) mask_->isMask_ = true;
}

Value Node::prop(std::string_view key) const { return props_.get(key); }
void Node::setProp(std::string_view key, Value v) {
    if (!props_.isObject()) props_ = Value::object();
    props_.set(key, std::move(v));
}
bool Node::hasProp(std::string_view key) const { return props_.has(key); }

void Node::beginDrag(bool lockCenter, std::optional<Rect> limits) {
    if (Stage* s = stage()) {
        Point local = parent_ ? parent_->fromStage(s->pointer()) : s->pointer();
        s->setDragged(this, {local.x - x_, local.y - y_}, lockCenter, limits);
    }
}

void Node::endDrag() {
    if (Stage* s = stage(); s && s->dragged() == this) s->setDragged(nullptr, {}, false, {});
}

bool Node::overlaps(const Node& other) const { return bounds(nullptr).intersects(other.bounds(nullptr)); }

bool Node::overlapsPixels(const Node& other) const {
    Rect a = bounds(nullptr), b = other.bounds(nullptr);
    Rect area = a.intersection(b);
    if (area.empty()) return false;
    int x0 = int(std::floor(area.x)), y0 = int(std::floor(area.y));
    int w = int(std::ceil(area.right())) - x0, h = int(std::ceil(area.bottom())) - y0;
    if (w <= 0 || h <= 0) return false;
    RasterCanvas ca(w, h), cb(w, h);
    Matrix shift = Matrix::translation(-x0, -y0);
    // Each object is drawn as it stands on the stage, ignoring the visibility of its ancestors.
    ca.clear(0);
    cb.clear(0);
    Matrix pa = parent_ ? parent_->stageMatrix() : Matrix{};
    Matrix pb = other.parent_ ? other.parent_->stageMatrix() : Matrix{};
    render(ca, shift * pa, 1);
    other.render(cb, shift * pb, 1);
    const auto& A = ca.pixels().pixels;
    const auto& B = cb.pixels().pixels;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (alphaOf(A[i]) && alphaOf(B[i])) return true;
    return false;
}

bool Node::hitsStagePoint(double sx, double sy, bool exact) const {
    if (!exact) return bounds(nullptr).contains(sx, sy);
    Matrix pm = parent_ ? parent_->stageMatrix() : Matrix{};
    Point local = (pm * localMatrix()).inverted().apply(Point{sx, sy});
    return coversPoint(local);
}

void Node::render(Canvas& canvas, const Matrix& parentToDevice, double parentAlpha) const {
    if (!visible_ || isMask_) return;
    double a = parentAlpha * alpha_;
    if (a <= 0) return;
    Matrix m = parentToDevice * localMatrix();
    bool clipped = false;
    if (mask_) {
        // A mask is in its own parent's space: take its bounds on the canvas.
        Matrix toDevice = parentToDevice * localMatrix() * stageMatrix().inverted() * mask_->stageMatrix();
        Rect r = toDevice.mapRect(mask_->ownBounds());
        canvas.pushClip(r);
        clipped = true;
    }
    if (glow_) canvas.pushLayer();
    drawContent(canvas, m, a);
    renderChildren(canvas, m, a);
    if (glow_) canvas.popLayer(&*glow_, 1);
    if (clipped) canvas.popClip();
}

void Node::renderOwn(Canvas& canvas, const Matrix& ownToDevice) const {
    if (glow_) canvas.pushLayer();
    drawContent(canvas, ownToDevice, 1);
    renderChildren(canvas, ownToDevice, 1);
    if (glow_) canvas.popLayer(&*glow_, 1);
}

void Node::drawContent(Canvas& canvas, const Matrix& m, double alpha) const {
    for (auto& it : drawing_.items) {
        if (it.lineWidth > 0)
            canvas.strokePath(it.path, m, it.lineWidth, it.color, alpha * it.alpha);
        else
            canvas.fillPath(it.path, m, it.color, alpha * it.alpha);
    }
}

Rect Node::contentBounds() const { return drawing_.bounds(); }
bool Node::contentHit(Point local) const { return drawing_.contains(local); }

bool Node::refusesPointerAt(Point local) const {
    if (!visible_ || isMask_) return true;
    if (!mask_) return false;
    Point s = stageMatrix().apply(local);
    return !mask_->bounds(nullptr).contains(s.x, s.y);
}

Node* Node::hitTarget(Point local) {
    if (refusesPointerAt(local)) return nullptr;
    return contentHit(local) ? this : nullptr;
}

bool Node::coversPoint(Point local) const {
    if (!visible_ || isMask_) return false;
    return contentHit(local);
}

// ---- Container ----

Container::Container() = default;

Container::~Container() {
    for (auto& c : children_) c->parent_ = nullptr;
}

std::shared_ptr<Node> Container::addChild(std::shared_ptr<Node> child) {
    if (!child) return nullptr;
    std::size_t idx = children_.size();
    if (child->parent_ == this) idx = children_.size() - 1;
    return addChildAt(std::move(child), idx);
}

std::shared_ptr<Node> Container::addChildAt(std::shared_ptr<Node> child, std::size_t index) {
    if (!child || child.get() == this) return nullptr;
    if (auto* c = dynamic_cast<Container*>(child.get()); c && c->contains(this)) return nullptr;
    if (child->parent_ == this) {
        setChildIndex(child.get(), index);
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    // A child added by code is no longer the timeline's.
    child->placedBy_ = nullptr;
    child->placement_ = -1;
    insertChild(child, std::min(index, children_.size()));
    return child;
}

void Container::insertChild(std::shared_ptr<Node> child, std::size_t index) {
    children_.insert(children_.begin() + std::ptrdiff_t(std::min(index, children_.size())), child);
    child->parent_ = this;
    Event joined(events::joined, true);
    child->emit(joined);
    if (onStage() && child->parent_ == this) notifyStage(*child, true);
}

std::shared_ptr<Node> Container::detachChild(std::size_t index) {
    if (index >= children_.size()) return nullptr;
    auto child = children_[index];
    Event left(events::left, true);
    child->emit(left);
    if (onStage()) notifyStage(*child, false);
    // Handlers may have moved it meanwhile.
    int now = indexOf(child.get());
    if (now >= 0) {
        children_.erase(children_.begin() + now);
        child->parent_ = nullptr;
    }
    return child;
}

std::shared_ptr<Node> Container::removeChild(const Node* child) {
    int i = indexOf(child);
    if (i < 0) return nullptr;
    return detachChild(std::size_t(i));
}

std::shared_ptr<Node> Container::removeChildAt(std::size_t index) { return detachChild(index); }

void Container::removeAllChildren() {
    while (!children_.empty()) detachChild(children_.size() - 1);
}

std::shared_ptr<Node> Container::childAt(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }

std::shared_ptr<Node> Container::child(std::string_view path) const {
    auto dot = path.find('.');
    std::string_view head = path.substr(0, dot);
    for (auto& c : children_) {
        if (c->name() != head) continue;
        if (dot == std::string_view::npos) return c;
        if (auto* box = dynamic_cast<Container*>(c.get())) return box->child(path.substr(dot + 1));
        return nullptr;
    }
    return nullptr;
}

int Container::indexOf(const Node* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

void Container::setChildIndex(const Node* child, std::size_t index) {
    int i = indexOf(child);
    if (i < 0) return;
    auto c = children_[std::size_t(i)];
    children_.erase(children_.begin() + i);
    children_.insert(children_.begin() + std::ptrdiff_t(std::min(index, children_.size())), c);
}

bool Container::contains(const Node* n) const {
    for (const Node* p = n; p; p = p->parent()) {
        if (p == this) return true;
    }
    return false;
}

void Container::renderChildren(Canvas& canvas, const Matrix& m, double alpha) const {
    for (auto& c : children_) c->render(canvas, m, alpha);
}

Rect Container::childrenBounds(const Matrix& m) const {
    Rect r;
    for (auto& c : children_) {
        if (c->isMask_) continue;
        Matrix cm = m * c->localMatrix();
        r = r.united(cm.mapRect(c->contentBounds()));
        r = r.united(c->childrenBounds(cm));
    }
    return r;
}

Node* Container::hitTarget(Point local) {
    if (refusesPointerAt(local)) return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto& c = *it;
        Point cl = c->localMatrix().inverted().apply(local);
        Node* hit = c->hitTarget(cl);
        if (!hit) continue;
        if (!childrenTakePresses_) return takesPresses() ? this : nullptr;
        if (hit->targetable() && hit->takesPresses()) return hit;
        // A shape, static text or a node that refuses presses: the pointer goes to its container.
        return takesPresses() ? this : nullptr;
    }
    if (contentHit(local)) return takesPresses() ? this : nullptr;
    return nullptr;
}

bool Container::coversPoint(Point local) const {
    if (!visible() || isMask_) return false;
    if (contentHit(local)) return true;
    for (auto& c : children_)
        if (c->coversPoint(c->localMatrix().inverted().apply(local))) return true;
    return false;
}

void notifyStage(Node& n, bool joined) {
    auto hold = n.selfPtr();
    Event e(joined ? events::joinedStage : events::leftStage);
    n.emit(e);
    if (auto* box = dynamic_cast<Container*>(&n)) {
        auto kids = box->children();
        for (auto& k : kids) notifyStage(*k, joined);
    }
}

}  // namespace pg
