/*
 * Times the watchers by frame number: scripts start and halt the inner clips and switch the
 * `watch` flag through main::setWatching. The principal and his shadow run the same schedule on
 * frames 2, 50 and 95, so a change to one needs the same change in the other.
 */
#include "clips/watcher_clips.hpp"

#include "flow/main.hpp"
#include "pg/display/domain.hpp"

namespace jiltwing {

namespace {
void playInner(pg::Clip& outer, const char* inner, int frame) {
    if (auto c = outer.get<pg::Clip>(inner)) c->playFrom(frame);
}
void playInner(pg::Clip& outer, const char* inner, const char* label) {
    if (auto c = outer.get<pg::Clip>(inner)) c->playFrom(label);
}
void stopInner(pg::Clip& outer, const char* inner) {
    if (auto c = outer.get<pg::Clip>(inner)) c->stop();
}
}  // namespace

prinicpal_mccopy_62::prinicpal_mccopy_62() : pg::Clip("prinicpal_mccopy_62") {
    onFrame(1, [this] { stop(); });
    onFrame(2, [this] {
        // The flag belongs to the parent, remembered here for frames 50 and 95; held weakly, so
        // the clip does not own its parent.
        if (parent()) watcher_ = parent()->selfPtr();
        playInner(*this, "enemy_mc", 2);
    });
    onFrame(50, [this] {
        if (auto w = watcher_.lock()) main::setWatching(*w, true);
        // Stopped here, he does not reach frame 95 by himself, so `watch` stays on.
        if (main::isTutorial) {
            stop();
            stopInner(*this, "enemy_mc");
        }
    });
    onFrame(95, [this] {
        if (auto w = watcher_.lock()) main::setWatching(*w, false);
        playInner(*this, "enemy_mc", "go");
    });
}

prinicpal_mc_57::prinicpal_mc_57() : pg::Clip("prinicpal_mc_57") {
    onFrame(1, [this] { stop(); });
    onFrame(2, [this] { playInner(*this, "shadow_mc", 2); });
    onFrame(50, [this] {
        if (!main::isTutorial) return;
        stop();
        stopInner(*this, "shadow_mc");
    });
    onFrame(95, [this] { playInner(*this, "shadow_mc", "go"); });
}

principal_169::principal_169() : pg::Clip("principal_169") {
    onFrame(1, [this] { stop(); });
    // Clears the flag on this clip itself, not on its parent.
    onFrame(114, [this] { main::setWatching(*this, false); });
}

gaurd3_159::gaurd3_159() : pg::Clip("gaurd3_159") {
    onFrame(1, [this] { stop(); });
    onFrame(2, [this] {
        stop();
        // A draw of 0.3 gives head frame 1, a draw of 0.5 gives frame 2.
        if (auto head = get<pg::Clip>("head_mc")) head->showFrame(pg::Domain::current().random().next() < 0.5 ? 1 : 2);
    });
    onFrame(3, [this] { stop(); });
}

}  // namespace jiltwing
