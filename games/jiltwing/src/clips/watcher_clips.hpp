#pragma once
// The watchers: the principal and his shadow (levels 1 and 4 and the tutorial), the principal
// figure of level 3 and the bouncer of level 2.
#include <memory>

#include "pg/display/clip.hpp"

namespace jiltwing {

// The principal's walk: idle on frame 1; frame 2 ("enemy2start") starts the walk; from frame 50
// to frame 95 he watches (his parent, the watcher, has `watch` set); in the tutorial he stands
// still on frame 50. After frame 95 he walks off and comes back to rest on frame 1.
class prinicpal_mccopy_62 : public pg::Clip {
public:
    prinicpal_mccopy_62();

private:
    std::weak_ptr<pg::Node> watcher_;
};

// The principal's shadow, which follows the same walk without watching.
class prinicpal_mc_57 : public pg::Clip {
public:
    prinicpal_mc_57();
};

// Level 3's principal figure: it stands on frame 1; nothing starts it.
class principal_169 : public pg::Clip {
public:
    principal_169();
};

// Level 2's bouncer: still frames 1, 2 ("warning") and 3 ("away"); on turning (frame 2) his
// head faces the door (head frame 1) or the couples (head frame 2), each half the time.
class gaurd3_159 : public pg::Clip {
public:
    gaurd3_159();
};

}  // namespace jiltwing
