/*
 * Lets a girl's frames steer other clips: her couple's shadow, a companion on the game clip, or,
 * for the exclamation mark, the girl that holds it. The targets are looked up by name each time a
 * frame script runs, and a missing one is skipped.
 */
#include "clips/girl_clips.hpp"

namespace jiltwing {

ExclamationMark::ExclamationMark(std::string_view symbol) : pg::Clip(symbol) {
    onFrame(15, [this] {
        if (auto* girl = dynamic_cast<pg::Clip*>(parent())) girl->showFrame("look_boy");
    });
}

couple2_girl_7::couple2_girl_7() : StoppingClip("couple2_girl_7", {}) {
    for (int f = 1; f <= 4; ++f) onFrame(f, [this, f] { mirror(f); });
}

void couple2_girl_7::mirror(int frame) {
    stop();
    // The couple is taken on frame 1 only, so frames 2 to 4 mirror nothing until frame 1 has run.
    // The weak pointer keeps the girl from owning her own container.
    if (frame == 1 && parent()) couple_ = std::static_pointer_cast<pg::Container>(parent()->selfPtr());
    auto couple = couple_.lock();
    if (!couple) return;
    if (auto shadow = couple->get<pg::Clip>("shadow_mc")) shadow->showFrame(frame);
}

CompanionDriver::CompanionDriver(std::string_view symbol, std::string companion)
    : StoppingClip(symbol, {}), companion_(std::move(companion)) {
    onFrame(1, [this] { drive("look_boy"); });
    // Frame 2 stops without calling drive, which leaves the companion in its last pose.
    stopOn(2);
    onFrame(3, [this] { drive("look_away"); });
    onFrame(4, [this] { drive("girl_warning"); });
}

void CompanionDriver::drive(std::string_view label) {
    stop();
    pg::Container* couple = parent();
    pg::Container* game = couple ? couple->parent() : nullptr;
    if (!game) return;
    if (auto companion = game->get<pg::Clip>(companion_)) companion->showFrame(label);
}

level3_cople2_185::level3_cople2_185() : pg::Clip("level3_cople2_185") {
    onFrame(1, [this] {
        if (auto girl = get<pg::Container>("girl_mc")) {
            // Both calls are needed: one covers the girl herself, the other the clips inside her.
            girl->setTakesPresses(false);
            girl->setChildrenTakePresses(false);
        }
    });
}

}  // namespace jiltwing
