/*
 * Looks up named parts of a screen's art and sets their text, frame, visibility or tap handler. A
 * part the art lacks is skipped, and partNode logs it, so a screen keeps working without it.
 */
#include "kit/screen_parts.hpp"

#include "pg/base/log.hpp"
#include "pg/display/art.hpp"
#include "pg/display/text_box.hpp"

namespace kit {

std::shared_ptr<pg::Node> partNode(const pg::Container& owner, std::string_view path) {
    auto n = owner.child(path);
    if (!n) {
        auto* clip = dynamic_cast<const pg::Clip*>(&owner);
        // The symbol's name tells which art lacks the part; the instance name serves where there
        // is no symbol.
        std::string symbol = clip && clip->symbolDef() ? clip->symbolDef()->name : owner.name();
        pg::log::warn("the art of " + symbol + " has no part " + std::string(path));
    }
    return n;
}

void setPartText(const pg::Container& owner, std::string_view path, const std::string& text) {
    if (auto box = part<pg::TextBox>(owner, path)) box->setText(text);
}

void showPartFrame(const pg::Container& owner, std::string_view path, int frame) {
    if (auto clip = part<pg::Clip>(owner, path)) clip->showFrame(frame);
}

void setPartVisible(const pg::Container& owner, std::string_view path, bool visible) {
    if (auto n = partNode(owner, path)) n->setVisible(visible);
}

void wire(const pg::Container& owner, std::string_view path, const pg::Handler& onTap) {
    auto n = partNode(owner, path);
    if (!n) return;
    n->setHandCursor(true);
    n->listen(pg::events::tap, onTap);
}

std::string clickedName(const pg::Event& e) {
    // A target that is no node gives an empty name, which matches no button name.
    auto* n = dynamic_cast<pg::Node*>(e.currentTarget());
    return n ? n->name() : std::string();
}

}  // namespace kit
