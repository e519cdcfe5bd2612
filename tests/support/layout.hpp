#pragma once
// Layout checks on the display tree, for art that must not hide what the player needs to read or
// press: what is painted over a node or meets it, one rectangle inside another, and text found
// by what it says.
#include <memory>
#include <string_view>

#include "game_log.hpp"
#include "pg/display/node.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"

namespace pgtest {

// The visible nodes that root paints after n and whose stage bounds meet n's, by their paths
// below root. Containers count by their own drawing; n's own subtree is never over it.
Lines paintedOver(const pg::Node& n, const pg::Node& root);
// The same, painted before or after n.
Lines meeting(const pg::Node& n, const pg::Node& root);

// Whether inner lies within outer shrunk by margin on every side.
bool within(const pg::Rect& inner, const pg::Rect& outer, double margin = 0);

// The first visible text box below root (in paint order) that says exactly `text`.
std::shared_ptr<pg::TextBox> visibleText(const pg::Node& root, std::string_view text);

// The contrast ratio of two colours (1 to 21), from their relative luminance.
double contrast(pg::Argb a, pg::Argb b);

// How well a shown text reads: the contrast of its colour against what the stage draws behind
// the middle of its first line when the text itself is hidden.
double readability(pg::Stage& stage, pg::TextBox& text);

}  // namespace pgtest
