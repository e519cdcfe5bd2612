/*
 * Turns a symbol's placement lists into one container per look and shows a single look as the
 * button's only child. The constructors build the looks once, and setLook swaps between them
 * afterwards. A hit area, when the art has one, stays out of the child list and serves only
 * hitTarget.
 */
#include "pg/display/button.hpp"

#include "pg/base/log.hpp"
#include "pg/display/art.hpp"
#include "pg/display/domain.hpp"

namespace pg {

namespace {
std::shared_ptr<Container> part(const std::vector<Placement>& list) {
    if (list.empty()) return nullptr;
    auto box = std::make_shared<Container>();
    for (auto& p : list) box->addChild(instantiate(p));
    return box;
}
}  // namespace

Button::Button() { setChildrenTakePresses(false); setHandCursor(true); }

Button::Button(std::string_view symbol) : Button() {
    const ArtLibrary* art = Domain::current().art();
    const SymbolDef* def = art ? art->symbol(symbol) : nullptr;
    if (!def || !def->button) log::warn("the art has no button \"" + std::string(symbol) + "\"");
    build(def && def->button ? def : nullptr);
}

Button::Button(const SymbolDef* def) : Button() { build(def); }

void Button::build(const SymbolDef* def) {
    if (!def) return;
    up_ = part(def->up);
    over_ = part(def->over);
    down_ = part(def->down);
    hit_ = part(def->hit);
    // The order matters: over falls back to up first, so down can inherit that. Art with only an
    // up look ends with all three pointing at the same container.
    if (!over_) over_ = up_;
    if (!down_) down_ = over_;
    setLook(Look::Up);
}

void Button::setLook(Look l) {
    look_ = l;
    auto want = l == Look::Down ? down_ : l == Look::Over ? over_ : up_;
    if (!want) return;
    if (childCount() == 1 && childAt(0) == want) return;
    removeAllChildren();
    addChild(want);
}

Node* Button::hitTarget(Point local) {
    if (refusesPointerAt(local) || !takesPresses()) return nullptr;
    // Without a hit area, the look now showing decides what can be pressed.
    const Container* area = hit_ ? hit_.get() : (childCount() ? static_cast<Container*>(childAt(0).get()) : nullptr);
    if (!area) return nullptr;
    return area->coversPoint(local) ? this : nullptr;
}

}  // namespace pg
