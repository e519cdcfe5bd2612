/*
 * Keeps two process-wide flags; apply() engages only while offered, and withdrawing the offer
 * disengages, so engaged implies offered.
 */
#include "pg/services/immersive.hpp"

namespace pg {

namespace {
bool offered = false;
bool engaged = false;
}  // namespace

void Immersive::setAvailable(bool on) {
    offered = on;
    if (!on) engaged = false;
}

bool Immersive::available() { return offered; }

bool Immersive::apply() {
    engaged = offered;
    return engaged;
}

bool Immersive::inForce() { return engaged; }

}  // namespace pg
