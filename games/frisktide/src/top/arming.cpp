/*
 * Turns scene parts into tap targets and back, accepting null so that callers can pass a child
 * lookup straight in.
 */
#include "top/arming.hpp"

namespace frisktide {

void markButton(pg::Node* part, bool asButton) {
    if (!part) return;
    part->setHandCursor(asButton);
    if (auto* box = part->asContainer()) box->setChildrenTakePresses(!asButton);
}

void arm(pg::Node* target, const pg::Handler& onTap) {
    if (!target) return;
    markButton(target, true);
    target->listen(pg::events::tap, onTap);
}

void disarm(pg::Node* target, const pg::Handler& onTap) {
    if (!target) return;
    markButton(target, false);
    // The handler must match the one given to arm, or the tap listener stays.
    target->unlisten(pg::events::tap, onTap);
}

}  // namespace frisktide
