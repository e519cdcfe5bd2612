/*
 * Two frame scripts drive the motion: one hands the parent's panel to the domain's tween engine,
 * the other halts the timeline.
 */
#include "clips/reveal_animation.hpp"

#include "pg/display/domain.hpp"
#include "pg/display/tweens.hpp"

namespace meetmuse {

Symbol1_73::Symbol1_73() : pg::Clip(kSymbol) {
    onFrame(kSlideFrame, [this] { slidePanel(); });
    onFrame(kLastFrame, [this] { stop(); });
}

void Symbol1_73::slidePanel() {
    msg = parent() ? parent()->asClip() : nullptr;
    // Without a parent clip there is no panel to slide; the art still plays on.
    if (!msg) return;
    pg::TweenOptions opts;
    opts.ease = pg::Ease::CircOut;
    domain()->tweens().to(msg->child("finalMessage"), kSlideSeconds, {.x = kPanelX}, std::move(opts));
}

}  // namespace meetmuse
