#pragma once
// The display tree.
//
// Ownership: a container holds its children (shared); a child knows its parent by a plain
// pointer that the parent clears when the child leaves. An object removed inside its own
// handler, frame script or tween callback stays valid until that call returns, because the
// runtime holds what it is calling into.
//
// Coordinates: every node has a position, scale, rotation (degrees) and alpha relative to its
// parent. "Stage space" is the stage's authored coordinate space; the stage maps it to the
// window through its scale mode.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pg/base/geom.hpp"
#include "pg/base/path.hpp"
#include "pg/base/value.hpp"
#include "pg/display/event.hpp"
#include "pg/raster/canvas.hpp"

namespace pg {

class Container;
class Clip;
class Stage;
class DrawList;

// Vector content of a node: filled or stroked outlines in the node's own space. Copies share
// their items until one of them changes (every instance of a symbol draws the one outline).
struct Drawing {
    struct Item {
        Path path;
        Argb color = 0xFF000000;
        double alpha = 1;
        double lineWidth = 0;   // 0: filled; otherwise stroked with this width
    };

    void fill(Path p, Argb color, double alpha = 1);
    void stroke(Path p, double width, Argb color, double alpha = 1);
    void clear() { items_.reset(); }
    bool empty() const { return !items_ || items_->empty(); }
    std::span<const Item> items() const { return items_ ? std::span<const Item>(*items_) : std::span<const Item>(); }
    Rect bounds() const;
    bool contains(Point p) const;   // inside a filled item, or within half a line of a stroke's box
    void draw(Canvas& canvas, const Matrix& m, double alpha) const;

private:
    std::vector<Item>& own();
    std::shared_ptr<std::vector<Item>> items_;
};

class Node : public Emitter {
public:
    Node();
    ~Node() override;

    const std::string& name() const;
    void setName(std::string n);

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }
    double rotation() const { return rot_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y) { setX(x); setY(y); }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double s) { setScaleX(s); setScaleY(s); }
    void setRotation(double deg);
    void setAlpha(double a);
    void setVisible(bool v);

    // Size of the bounds in the parent's space; setting it scales the node.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    Matrix localMatrix() const;
    Matrix stageMatrix() const;   // own space -> stage space (up to the topmost ancestor)
    Point toStage(Point local) const;
    Point fromStage(Point stagePoint) const;
    // Bounds of the node and its subtree in another node's space (null: stage space).
    Rect bounds(const Node* space = nullptr) const;
    Rect ownBounds() const;       // in its own space

    Container* parent() const { return parent_; }
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    const Node* topmost() const;
    void removeFromParent();
    Emitter* eventParent() const override;
    std::shared_ptr<Node> selfPtr() { return std::static_pointer_cast<Node>(shared_from_this()); }

    // Input: whether the node itself can be the target of pointer events.
    bool takesPresses() const { return takesPresses_; }
    void setTakesPresses(bool v) { takesPresses_ = v; }
    bool handCursor() const { return handCursor_; }
    void setHandCursor(bool v) { handCursor_ = v; }
    // Shapes and static text pass the pointer to their parent.
    virtual bool targetable() const { return true; }
    // Cheap kind checks for the per-frame walks.
    virtual Container* asContainer() { return nullptr; }
    virtual Clip* asClip() { return nullptr; }
    virtual Stage* asStage() { return nullptr; }

    // Taking the drawing to change it marks the node for redrawing.
    Drawing& drawing() { changed(); return drawing_; }
    const Drawing& drawing() const { return drawing_; }

    void setGlow(std::optional<GlowFilter> g);
    const std::optional<GlowFilter>& glow() const;
    // Content outside the mask's stage bounds is not drawn. The mask itself is not drawn.
    void setMask(std::shared_ptr<Node> m);
    const std::shared_ptr<Node>& mask() const;

    // Per-instance dynamic properties (a script's "expando" fields).
    Value prop(std::string_view key) const;
    void setProp(std::string_view key, Value v);
    bool hasProp(std::string_view key) const;

    // Dragging with the pointer; keeps the grab offset unless lockCenter. Limits are in the
    // parent's space and bound the node's position.
    void beginDrag(bool lockCenter = false, std::optional<Rect> limits = {});
    void endDrag();

    // Stage bounds intersect.
    bool overlaps(const Node& other) const;
    // Drawn pixels intersect (bounds first, then both subtrees rendered at full resolution).
    bool overlapsPixels(const Node& other) const;
    // Goes up with every change in the subtree that can alter its pixels or bounds, its own
    // transform included (it wraps; only equality means anything).
    std::uint32_t changeCount() const { return changes_; }
    // A stage point within the bounds, or (exact) on drawn content of the subtree.
    bool hitsStagePoint(double sx, double sy, bool exact) const;

    // Draws the node and its subtree under its parent's transform. With cull, subtrees whose
    // last drawn device area misses it are skipped (the stage's redraw of what changed).
    void render(Canvas& canvas, const Matrix& parentToDevice, double parentAlpha,
                const PixelRect* cull = nullptr) const;
    // Draws the node's content and subtree with ownToDevice in place of its own transform,
    // alpha and visibility (drawing an object into a bitmap).
    void renderOwn(Canvas& canvas, const Matrix& ownToDevice) const;

    // The topmost targetable node under a point of this node's space, honouring visibility,
    // takesPresses and childrenTakePresses; null when nothing is hit.
    virtual Node* hitTarget(Point local);
    // Whether drawn content of the subtree covers the point (own space), visible parts only.
    virtual bool coversPoint(Point local) const;

    // Set when code moved a timeline child: the timeline no longer animates that property.
    bool codePlaced() const { return codePlaced_; }
    // Placement by the timeline and the art: these writes do not count as code's.
    void place(double x, double y, double sx, double sy, double rot, double alpha);
    void placeVisible(bool v);

    // Marks the node for redrawing: the area it was last drawn in and the one it will be drawn
    // in next. Every change that can alter its pixels comes through here.
    void changed();
    // Counts the changes to all nodes anywhere (marks, children leaving, masks let go): while it
    // stands still, every tree draws the same calls as before.
    static std::uint64_t revision() { return revision_; }

protected:
    virtual void drawContent(Canvas& canvas, const Matrix& m, double alpha) const;
    virtual Rect contentBounds() const;
    virtual bool contentHit(Point local) const;
    // Hidden, serving as a mask, or outside its own mask at this point of its own space: the
    // node and its subtree take no pointer there.
    bool refusesPointerAt(Point local) const;
    // Writes a property that shows, marking the node when the value is new (a timeline placing
    // a child where it already stands changes no pixel).
    template <class T>
    void update(T& field, T v) {
        if (field == v) return;
        changed();
        field = std::move(v);
    }
    // The device rectangle the mask clips to, for this node drawn under parentToDevice.
    Rect maskClip(const Matrix& parentToDevice) const;
    virtual Rect childrenBounds(const Matrix& m) const { return {}; }

    friend class Container;
    friend class Clip;
    friend class Stage;
    friend struct DamageAccess;
    friend class DrawList;
    friend class Runtime;

private:
    // The draw walk of render, over a sink that either draws on a canvas or records the calls.
    struct CanvasSink;
    template <class Sink>
    void paint(Sink& sink, const Matrix& parentToDevice, double parentAlpha, const PixelRect* cull) const;

    static std::uint64_t revision_;
    // Everything the frame tick reads of a node comes first, so that a tick over thousands of clips
    // touches one line of each and calls nothing virtual. Only a container has boxes, only a
    // clip plays; the flags share the line with what the draw walk reads first.
    std::int64_t born_ = 0;      // a clip: the frame count when it was made
    std::uint32_t boxes_ = 0;    // a container: how many of its children are containers
    int frame_ = 1, frames_ = 1;   // a clip: where it stands, of how many
    bool playing_ : 1 = false;
    bool pending_ : 1 = false;   // a clip: its current frame's script has not run yet
    bool still_ : 1 = false;     // a clip: every frame shows the same children, placed the same
    bool quick_ : 1 = false;     // a clip: a frame change is only taking the number
    bool visible_ = true;
    bool takesPresses_ = true;
    bool handCursor_ = false;
    Container* parent_ = nullptr;
    double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, rot_ = 0, alpha_ = 1;
    // What few nodes have, made on first use: a tree of thousands of clips stays small.
    struct Extras {
        Node* maskOf = nullptr;   // set while this node serves as another's mask
        std::string name;
        std::optional<GlowFilter> glow;
        std::shared_ptr<Node> mask;
        Value props;
    };
    Extras& extras();
    Node* maskOf() const { return extras_ ? extras_->maskOf : nullptr; }
    std::unique_ptr<Extras> extras_;
    Drawing drawing_;
    PixelRect drawn_;   // where the subtree was last drawn on the window
    std::uint32_t slot_ = 0;   // where the parent keeps this child
    // For a child its parent's timeline placed: which placement; -1 for anything else.
    int placement_ = -1;
    std::uint32_t changes_ = 0;
    bool codePlaced_ = false;
    bool dirty_ = false;        // this node and its subtree (redrawing)
    bool dirtyBelow_ = false;   // something in its subtree
    friend void dragMove(Stage&, Point);
};

class Container : public Node {
public:
    Container();
    ~Container() override;

    // Adds (or moves) a child on top; a child of another container leaves it first.
    std::shared_ptr<Node> addChild(std::shared_ptr<Node> child);
    std::shared_ptr<Node> addChildAt(std::shared_ptr<Node> child, std::size_t index);
    // Removing what is not a child is a no-op returning null.
    std::shared_ptr<Node> removeChild(const Node* child);
    std::shared_ptr<Node> removeChildAt(std::size_t index);
    void removeAllChildren();

    std::size_t childCount() const { return kids_.size() - head_; }
    // How many children are containers themselves (walks that only look for clips stop here).
    std::size_t containerCount() const { return boxes_; }
    std::shared_ptr<Node> childAt(std::size_t i) const;
    // The first child of that name, or, for "a.b.c", the path of names below this container.
    std::shared_ptr<Node> child(std::string_view nameOrPath) const;
    template <class T>
    std::shared_ptr<T> get(std::string_view nameOrPath) const {
        auto n = child(nameOrPath);
        // Scripts look clips up by name every frame: the kind check spares them a dynamic cast.
        if constexpr (std::is_same_v<T, Clip>) {
            Clip* c = n ? n->asClip() : nullptr;
            return c ? std::shared_ptr<Clip>(std::move(n), c) : nullptr;
        } else if constexpr (std::is_same_v<T, Container>) {
            Container* c = n ? n->asContainer() : nullptr;
            return c ? std::shared_ptr<Container>(std::move(n), c) : nullptr;
        } else {
            return std::dynamic_pointer_cast<T>(std::move(n));
        }
    }
    int indexOf(const Node* child) const;   // -1 when not a child
    void setChildIndex(const Node* child, std::size_t index);
    bool contains(const Node* n) const;     // n is this container or below it
    // A view of the children, bottom first; it is invalidated by any change of the children.
    std::span<const std::shared_ptr<Node>> children() const { return {kids_.data() + head_, childCount()}; }

    bool childrenTakePresses() const { return childrenTakePresses_; }
    void setChildrenTakePresses(bool v) { childrenTakePresses_ = v; }

    // A walk over the children that scripts may interrupt, without a copy of the list: the
    // first change of the children while it is on copies them, as they were, into the walk's
    // (empty) buffer, and the walk goes on over that copy.
    class Walk {
    public:
        Walk(Container& box, std::vector<std::shared_ptr<Node>>& copy) : box_(box), outer_(box.walk_) {
            box.walk_ = &copy;
        }
        ~Walk() { box_.walk_ = outer_; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        // The i-th child the walk started with; nullptr past the end.
        Node* at(std::size_t i) const {
            const auto& copy = *box_.walk_;
            if (copy.empty()) return i < box_.childCount() ? box_.kids_[box_.head_ + i].get() : nullptr;
            return i < copy.size() ? copy[i].get() : nullptr;
        }
        // Whether the children changed since the walk began: until then, every node at() gives
        // is still a child.
        bool changed() const { return !box_.walk_->empty(); }

    private:
        Container& box_;
        std::vector<std::shared_ptr<Node>>* outer_;
    };

    Node* hitTarget(Point local) override;
    bool coversPoint(Point local) const override;
    Container* asContainer() override { return this; }

protected:
    Rect childrenBounds(const Matrix& m) const override;
    // Timeline insertion keeps code-added children where they are.
    void insertChild(std::shared_ptr<Node> child, std::size_t index);
    std::shared_ptr<Node> detachChild(std::size_t index);

private:
    void putAt(std::size_t slot, std::shared_ptr<Node> child);
    // Called before any change of kids_: a walk in progress keeps the list it started with.
    void keepForWalk() {
        if (walk_ && walk_->empty()) walk_->assign(children().begin(), children().end());
    }

    // The children are kids_[head_..]: the room at the front makes adding and removing at
    // either end cost nothing, and a change in between moves the shorter side. Each child
    // knows its slot, so finding a child's index costs nothing either.
    std::vector<std::shared_ptr<Node>> kids_;
    std::size_t head_ = 0;
    std::vector<std::shared_ptr<Node>>* walk_ = nullptr;
    bool childrenTakePresses_ = true;
};

// A node with vector content only; it passes the pointer to its parent.
class ShapeNode : public Node {
public:
    bool targetable() const override { return false; }
};

// Sends joinedStage / leftStage to a subtree, parents first.
void notifyStage(Node& n, bool joined);

}  // namespace pg
