#pragma once
// The runtime's own layers over the stage content: the ad layer (banners) and, above it, the
// modal layer shared by dialogs and full-screen ads. Each layer stands on the stage only while it
// holds something, and both are raised again whenever code adds a child to the stage, so they
// stay over the content (ads below, modal on top).
#include <cstdint>
#include <memory>
#include <string>

#include "pg/display/node.hpp"
#include "pg/display/text_box.hpp"

namespace pg::overlay {

// Changes whenever the runtime has a fresh stage; what was kept for the old one is stale.
std::uint64_t generation();

// Adds an item to the ad layer, or removes it.
void addAd(const std::shared_ptr<Node>& item);
void removeAd(const Node& item);

// Full-screen items, newest on top. While any is open the modal layer alone takes the pointer;
// opening one cancels a held press.
void openModal(const std::shared_ptr<Node>& item);
void closeModal(const Node& item);

// Placeholder parts: a label centred in a box, and a button (a plate with a label) that is itself
// the target of presses.
std::shared_ptr<TextBox> label(const std::string& text, const Rect& box, double size, Argb color, bool bold = false);
std::shared_ptr<Container> button(const std::string& name, const std::string& text, double w, double h);

}  // namespace pg::overlay
