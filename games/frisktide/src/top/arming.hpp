#pragma once
// Tap targets of the scenes. To mark a part as a button is to give it the hand cursor and let it
// take the pointer as one piece (so a press and release on its moving pictures still make a tap
// on it). To arm a tap target is to mark it and listen for its tap; its tap handler disarms it
// again. A missing part is skipped.
#include "pg/display/node.hpp"

namespace frisktide {

void markButton(pg::Node* part, bool asButton);
void arm(pg::Node* target, const pg::Handler& onTap);
void disarm(pg::Node* target, const pg::Handler& onTap);

}  // namespace frisktide
