#pragma once
// A held object of play (a boy, the geek) answers a press, and a release or the pointer leaving
// it: the release, a release elsewhere, a cancelled press and pointerLeave.
#include "pg/display/node.hpp"

namespace jiltwing {

void listenToHold(pg::Node& n, const pg::Handler& press, const pg::Handler& release);
void unlistenHold(pg::Node& n, const pg::Handler& press, const pg::Handler& release);

}  // namespace jiltwing
