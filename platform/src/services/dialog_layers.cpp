/*
 * Holds one ad container and one modal container for the current stage and builds the plain labels
 * and buttons shown in them. The entry points for items and the generation go through layers(),
 * which makes a fresh pair and raises the generation when the stage is a new one. Adding an item
 * attaches its layer and restores the order; removing the last one takes the layer off again.
 */
#include "dialog_layers.hpp"

#include <algorithm>

#include "pg/display/domain.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/raster/text_render.hpp"

namespace pg::overlay {

namespace {

struct Layers {
    std::weak_ptr<Node> stage;
    std::shared_ptr<Container> ads, modal;
    std::uint64_t generation = 0;
};

Layers& layers();

// The order of the two moves matters: from ads, modal, a the first gives modal, a, ads and the
// second a, ads, modal. A layer not on the stage is skipped.
void raise(Stage& s, const Layers& l) {
    if (l.ads->parent() == &s) s.setChildIndex(l.ads.get(), s.childCount() - 1);
    if (l.modal->parent() == &s) s.setChildIndex(l.modal.get(), s.childCount() - 1);
}

void onJoined(Event& e) {
    auto* s = dynamic_cast<Stage*>(e.currentTarget());
    auto* n = dynamic_cast<Node*>(e.target());
    // Only direct children of the stage can cover the layers; nodes joining deeper down are
    // ignored.
    if (!s || !n || n->parent() != s) return;
    Layers& l = layers();
    // The layers' own arrival is left to attach, which raises both itself.
    if (n != l.ads.get() && n != l.modal.get()) raise(*s, l);
}

Layers& layers() {
    Stage& s = Runtime::get().stage();
    // Never destroyed: domains may still close what they opened while the program exits.
    static Layers& l = *new Layers;
    // On the very first call the weak pointer is empty, so it takes this path too and the
    // generation becomes 1. A user that starts from 0 therefore sees its state as stale at first
    // use.
    if (l.stage.lock().get() != &s) {
        l.stage = s.selfPtr();
        l.ads = std::make_shared<Container>();
        l.ads->setName("adLayer");
        l.modal = std::make_shared<Container>();
        l.modal->setName("modalLayer");
        ++l.generation;
        // The host owns the listener: no module's teardown may take it away.
        Domain::Scope host(Domain::host());
        s.listen(events::joined, Handler::token(&l, "raise the runtime's layers", onJoined), true);
    }
    return l;
}

void attach(Stage& s, const Layers& l, const std::shared_ptr<Container>& layer) {
    if (layer->parent() != &s) s.addChild(layer);
    raise(s, l);
}

void detachIfEmpty(Stage& s, const std::shared_ptr<Container>& layer) {
    if (layer->childCount() == 0 && layer->parent() == &s) s.removeChild(layer.get());
}

}  // namespace

std::uint64_t generation() { return layers().generation; }

void addAd(const std::shared_ptr<Node>& item) {
    Layers& l = layers();
    l.ads->addChild(item);
    attach(Runtime::get().stage(), l, l.ads);
}

void removeAd(const Node& item) {
    Layers& l = layers();
    l.ads->removeChild(&item);
    detachIfEmpty(Runtime::get().stage(), l.ads);
}

void openModal(const std::shared_ptr<Node>& item) {
    Layers& l = layers();
    Stage& s = Runtime::get().stage();
    l.modal->addChild(item);
    attach(s, l, l.modal);
    s.setModalLayer(l.modal);
}

void closeModal(const Node& item) {
    Layers& l = layers();
    Stage& s = Runtime::get().stage();
    l.modal->removeChild(&item);
    // Other full-screen items are still open, so the modal layer keeps the pointer.
    if (l.modal->childCount() > 0) return;
    // Cleared only if the stage still points at this layer, so a modal layer set by other code
    // stays.
    if (s.modalLayer() == l.modal) s.setModalLayer(nullptr);
    detachIfEmpty(s, l.modal);
}

std::shared_ptr<TextBox> label(const std::string& text, const Rect& box, double size, Argb color, bool bold) {
    auto t = std::make_shared<TextBox>();
    TextStyle style;
    style.size = size;
    style.color = color;
    style.bold = bold;
    style.align = TextStyle::Align::Center;
    style.wrap = true;
    t->setStyle(style);
    t->setText(text);
    t->setBox(box);
    return t;
}

std::shared_ptr<Container> button(const std::string& name, const std::string& text, double w, double h) {
    auto b = std::make_shared<Container>();
    b->setName(name);
    b->drawing().fill(Path::roundRect(0, 0, w, h, 8), 0xFFE4E9F0);
    b->drawing().stroke(Path::roundRect(0, 0, w, h, 8), 1.5, 0xFF51627A);
    b->setHandCursor(true);
    // One line: a label too wide for the plate is set smaller.
    TextStyle probe;
    probe.size = std::min(18.0, h * 0.45);
    double textW = measureText(text, probe, 0).width;
    // The text may fill the width less 4 on each side: on a plate 132 wide, a text of 160 at size
    // 18 shrinks by 124 / 160 to 13.95.
    if (textW > w - 8) probe.size *= (w - 8) / textW;
    // Measured again, as the size may just have changed and the height is used to centre the line.
    double lineH = measureText(text, probe, 0).height;
    auto t = label(text, {4, (h - lineH) / 2, w - 8, lineH}, probe.size, 0xFF1C2633);
    TextStyle style = t->style();
    // label() turns wrapping on; a text that just fills the width could otherwise break into a
    // second line.
    style.wrap = false;
    t->setStyle(style);
    t->setName("label");
    b->addChild(t);
    return b;
}

}  // namespace pg::overlay
