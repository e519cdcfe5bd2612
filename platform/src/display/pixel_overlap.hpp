#pragma once
// The pixel overlap test of two subtrees as they stand on the stage.
//
// Games run it every frame, mostly on objects that did not change since the last frame. Each
// subtree's marks (the pixels its drawing leaves with some alpha) are kept with what they were
// drawn from: the node, its change count and its parent's stage matrix. While those stay the
// same, the test draws nothing and only compares the kept marks.
namespace pg {

class Node;

// Some pixel of the area where the stage bounds of a and b meet is drawn by both; each is drawn
// as it stands on the stage, ignoring the visibility of its ancestors.
bool pixelsOverlap(const Node& a, const Node& b);
// Drops what is kept of a node that is going away (another may be made at its address).
void forgetMarks(const Node& n);

}  // namespace pg
