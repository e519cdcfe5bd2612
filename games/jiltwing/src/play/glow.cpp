/*
 * Drives two red glows through the tween engine, each ending with the glow removed from its node.
 * The callbacks hold the node weakly and do nothing once it has gone.
 */
#include "play/glow.hpp"

#include <cmath>

#include "pg/raster/canvas.hpp"

namespace jiltwing {

namespace {
constexpr pg::Argb kRed = 0xFFFF0000;
constexpr double kRise = 0.3, kGap = 0.2, kBlur = 20;

void setRedGlow(pg::Node& n, double k, double strength) {
    n.setGlow(pg::GlowFilter{kRed, k, kBlur * k, kBlur * k, strength * k, false});
}
}  // namespace

void geekBarGlow(pg::Tweens& tweens, const std::shared_ptr<pg::Node>& bar) {
    if (!bar) return;
    // The tween starts from the node's present glow, so a bar without one first gets a glow of
    // zero strength.
    if (!bar->glow()) setRedGlow(*bar, 0, 0);
    std::weak_ptr<pg::Node> weak = bar;
    pg::TweenTo to;
    to.glowAlpha = 1;
    to.glowBlur = kBlur;
    to.glowStrength = 3;
    pg::TweenOptions opts;
    opts.onComplete = [weak] {
        if (auto n = weak.lock()) n->setGlow(std::nullopt);
    };
    tweens.to(bar, kRise, to, std::move(opts));
}

// A null target returns at once, without calling onDone.
void strikeGlow(pg::Tweens& tweens, const std::shared_ptr<pg::Node>& target, std::function<void()> onDone) {
    if (!target) return;
    std::weak_ptr<pg::Node> weak = target;
    // One tween over the whole strike (its value is the time into it), so a newer strike glow on
    // the same object replaces all of it.
    auto set = [weak](double t) {
        auto n = weak.lock();
        if (!n) return;
        double phase = std::fmod(t, kRise + kGap);
        // Each run takes 0.5 s: at t = 0.6 the phase is 0.1, a third of the rise, and at t = 0.4
        // the glow holds full. The end is tested on t itself, since the remainder at 1.3 could
        // round to just under 0.3.
        double k = t >= kStrikeGlowSeconds || phase >= kRise ? 1 : pg::ease(pg::Ease::QuadOut, phase / kRise);
        setRedGlow(*n, k, 1);
    };
    pg::TweenOptions opts;
    opts.ease = pg::Ease::Linear;
    opts.onComplete = [weak, done = std::move(onDone)] {
        if (auto n = weak.lock()) n->setGlow(std::nullopt);
        if (done) done();
    };
    tweens.value(target.get(), [] { return 0.0; }, set, kStrikeGlowSeconds, kStrikeGlowSeconds, std::move(opts));
}

}  // namespace jiltwing
