/*
 * Pairs each armed button with a handler that disarms it before moving on; the second handler
 * leaves this clip's timeline alone and drives the parent's.
 */
#include "clips/intro_pager.hpp"

#include "game/taps.hpp"

namespace meetmuse {

Symbol2_19::Symbol2_19() : pg::Clip(kSymbol) {
    onFrame(1, [this] {
        stop();
        arm(child("next_btn1"), pg::Handler(this, &Symbol2_19::next_Func1));
    });
    onFrame(2, [this] {
        stop();
        arm(child("next_btn"), pg::Handler(this, &Symbol2_19::next_Func));
    });
}

void Symbol2_19::next_Func1() {
    disarm(child("next_btn1"), pg::Handler(this, &Symbol2_19::next_Func1));
    showFrame(2);
}

void Symbol2_19::next_Func() {
    disarm(child("next_btn"), pg::Handler(this, &Symbol2_19::next_Func));
    // With no clip as parent nothing plays, and the button is already disarmed.
    if (auto* game = parent() ? parent()->asClip() : nullptr) game->playFrom("QUESTION");
}

}  // namespace meetmuse
