#pragma once
// Arming a tap target: a hand cursor and a tap listener; disarming takes both away.
#include <memory>

#include "pg/display/node.hpp"

namespace meetmuse {

inline void arm(const std::shared_ptr<pg::Node>& n, pg::Handler h) {
    if (!n) return;
    n->setHandCursor(true);
    n->listen(pg::events::tap, std::move(h));
}

inline void disarm(const std::shared_ptr<pg::Node>& n, const pg::Handler& h) {
    if (!n) return;
    n->setHandCursor(false);
    n->unlisten(pg::events::tap, h);
}

}  // namespace meetmuse
