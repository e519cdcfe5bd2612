#pragma once
// Named parts of a kit clip's art, for the screens that fill and wire them. A part the art lacks
// is logged and skipped, so faulty art never stops a screen.
#include <memory>
#include <string>
#include <string_view>

#include "pg/base/handler.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/event.hpp"

namespace kit {

std::shared_ptr<pg::Node> partNode(const pg::Container& owner, std::string_view path);

template <class T>
std::shared_ptr<T> part(const pg::Container& owner, std::string_view path) {
    return std::dynamic_pointer_cast<T>(partNode(owner, path));
}

void setPartText(const pg::Container& owner, std::string_view path, const std::string& text);
void showPartFrame(const pg::Container& owner, std::string_view path, int frame);
void setPartVisible(const pg::Container& owner, std::string_view path, bool visible);

// Gives a part the hand cursor and a tap handler (once: wiring again adds nothing).
void wire(const pg::Container& owner, std::string_view path, const pg::Handler& onTap);

// The instance name of the object whose tap handler runs.
std::string clickedName(const pg::Event& e);

}  // namespace kit
