#pragma once
// The stage: the root of the display tree, its mapping to the window, and pointer and key
// input.
//
// Pointer: one pointer (the mouse or the first touch). The target of a press is the topmost
// visible object with drawn content under it; invisible objects take no presses, and
// takesPresses / childrenTakePresses are honoured; points outside the stage rectangle hit
// nothing. The window is mapped through the scale mode: Stretch fills the window (exact fit),
// Letterbox keeps the aspect ratio centred with bars (show all), Actual draws 1:1 at the
// alignment. A press always ends with a release at the pressed object, releaseOutside when
// released elsewhere, or pressCancel when a modal layer or a deactivation took the pointer.
// pointerLeave fires when the pointer leaves an object's whole subtree.
#include <memory>
#include <string>
#include <vector>

#include "pg/display/node.hpp"

namespace pg {

enum class ScaleMode { Stretch, Letterbox, Actual };
enum class Orientation { Default, RotatedRight, RotatedLeft, UpsideDown };

class Stage : public Container {
public:
    Stage();
    ~Stage() override;
    const Stage* asStage() const override { return this; }

    // The authored size of the stage; the window size in pixels.
    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    void setStageSize(double w, double h) { update(width_, w), update(height_, h); }
    int windowWidth() const { return winW_; }
    int windowHeight() const { return winH_; }
    void setWindowSize(int w, int h);

    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m) { update(scaleMode_, m); }
    // "" (centre) or any of "T", "B", "L", "R", "TL", "TR", "BL", "BR"; used by Actual.
    const std::string& align() const { return align_; }
    void setAlign(std::string a) { update(align_, std::move(a)); }
    const std::string& quality() const { return quality_; }
    void setQuality(std::string q) { quality_ = std::move(q); }
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation o) { orientation_ = o; }
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool f) { fullScreen_ = f; }
    Argb color() const { return color_; }
    void setColor(Argb c) { update(color_, c); }
    double frameRate() const;
    void setFrameRate(double fps);

    Node* focus() const;
    void setFocus(Node* n);

    // Everything code may set on the stage besides its content, taken before a module loads and
    // put back when it unloads, so a module's choices never stay with the host.
    struct Settings {
        double width = 0, height = 0;
        ScaleMode scaleMode = ScaleMode::Stretch;
        std::string align, quality;
        Orientation orientation = Orientation::Default;
        bool fullScreen = false;
        Argb color = 0;
        double frameRate = 0;
        std::weak_ptr<Node> focus;
    };
    Settings settings() const;
    // The frame clock restarts only when the rate differs; a focus that is gone becomes none.
    void restore(const Settings& s);

    // Stage space -> window pixels, and back.
    Matrix toWindow() const;
    Point windowToStage(double wx, double wy) const;

    // A layer above everything (dialogs): while set, it alone takes the pointer.
    void setModalLayer(std::shared_ptr<Container> layer);
    const std::shared_ptr<Container>& modalLayer() const { return modal_; }

    // Input, in window pixels.
    void pointerDown(double wx, double wy);
    void pointerMove(double wx, double wy);
    void pointerUp(double wx, double wy);
    // Ends a held press with pressCancel (deactivation, a dialog opening).
    void cancelPress();
    Node* pressed() const;
    Point pointer() const { return pointer_; }   // last pointer position in stage space
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void textInput(std::string_view utf8);

    // The topmost target at a stage point, honouring the modal layer.
    Node* targetAt(Point stagePoint);

    // Draws the whole stage.
    void renderTo(Canvas& canvas) const;
    // Draws into a canvas holding the frame this drew last only what changed since, and returns
    // the window rectangles it drew (none when nothing changed). A canvas of another size than
    // the last is drawn whole. The pixels are those renderTo would draw.
    std::vector<PixelRect> renderChanges(Canvas& canvas);
    bool hasChanges() const;
    // The next renderChanges draws the whole window (the window lost what it showed).
    void redrawAll() { changed(); }
    // A part of the window to draw again: where a node that left the stage was drawn.
    void damage(const PixelRect& r);

    // Dragging (Node::beginDrag).
    void setDragged(Node* n, Point grab, bool lockCenter, std::optional<Rect> limits);
    Node* dragged() const;

    Emitter* eventParent() const override { return nullptr; }
    // Drops pointer, hover, focus and drag references to objects that no longer exist.
    void forgetDeadReferences();

private:
    void draw(Canvas& canvas, const PixelRect* cull) const;
    void updateHover(Node* target);
    void moveDragged();
    double width_ = 800, height_ = 480;
    int winW_ = 800, winH_ = 480;
    ScaleMode scaleMode_ = ScaleMode::Stretch;
    std::string align_, quality_ = "high";
    Orientation orientation_ = Orientation::Default;
    bool fullScreen_ = false;
    Argb color_ = 0xFF000000;
    std::weak_ptr<Node> focus_;
    std::shared_ptr<Container> modal_;
    std::weak_ptr<Node> pressed_, hover_, drag_;
    Point grab_{};
    bool dragCenter_ = false;
    std::optional<Rect> dragLimits_;
    Point pointer_{};
    bool down_ = false;
    std::vector<PixelRect> damage_;   // not yet drawn
};

}  // namespace pg
