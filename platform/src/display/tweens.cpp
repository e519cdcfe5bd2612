/*
 * Changes numbers over time: node properties, values behind a getter and setter, and plain delayed
 * calls all become entries in tweens_. add stores an entry, and ensureTicking keeps one runtime
 * task pending that runs update and then schedules the next wake-up, until the map is empty. Start
 * times and durations are in microseconds on the runtime's clock. onUpdate and onComplete may add
 * or kill tweens, so update walks a list of ids and looks entries up again after calling out.
 */
#include "pg/display/tweens.hpp"

#include <climits>
#include <cmath>
#include <exception>

#include "pg/base/log.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/node.hpp"

namespace pg {

// Progress is clamped to 0..1, but the result may leave that range: BackIn dips to about -0.088 at
// t = 0.5, and BackOut and ElasticOut overshoot 1.
double ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const double pi = M_PI;
    // Builds a symmetric curve from an "in" curve, half size and then mirrored: for QuadInOut, t =
    // 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives 0.875.
    auto inOut = [t](auto in) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
    switch (e) {
    case Ease::Linear: return t;
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
    case Ease::QuadInOut: return inOut([](double x) { return x * x; });
    case Ease::CubicIn: return t * t * t;
    case Ease::CubicOut: return 1 - std::pow(1 - t, 3);
    case Ease::CubicInOut: return inOut([](double x) { return x * x * x; });
    case Ease::StrongIn: return std::pow(t, 5);
    case Ease::StrongOut: return 1 - std::pow(1 - t, 5);
    case Ease::StrongInOut: return inOut([](double x) { return std::pow(x, 5); });
    case Ease::SineIn: return 1 - std::cos(t * pi / 2);
    case Ease::SineOut: return std::sin(t * pi / 2);
    case Ease::SineInOut: return -(std::cos(pi * t) - 1) / 2;
    case Ease::CircIn: return 1 - std::sqrt(1 - t * t);
    case Ease::CircOut: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::CircInOut: return inOut([](double x) { return 1 - std::sqrt(1 - x * x); });
    // The formula alone would give 2^-10 at t = 0, a small jump at the start; ExpoOut has the same
    // gap at t = 1.
    case Ease::ExpoIn: return t == 0 ? 0 : std::pow(2, 10 * t - 10);
    case Ease::ExpoOut: return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Ease::BackIn: return 2.70158 * t * t * t - 1.70158 * t * t;
    case Ease::BackOut: return 1 + 2.70158 * std::pow(t - 1, 3) + 1.70158 * std::pow(t - 1, 2);
    case Ease::ElasticOut:
        return t == 0 ? 0 : t == 1 ? 1 : std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * pi / 3)) + 1;
    case Ease::BounceOut: {
        // n equals d squared, so the first parabola reaches exactly 1 at t = 1 / d. Each later
        // arch is shifted to its own lowest point (0.75, 0.9375, 0.984375) and meets its neighbour
        // at 1.
        const double n = 7.5625, d = 2.75;
        if (t < 1 / d) return n * t * t;
        if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
        if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
        t -= 2.625 / d;
        return n * t * t + 0.984375;
    }
    }
    return t;
}

namespace {
constexpr std::int64_t kStepUs = 16667;   // tweens update about 60 times a second

// A node without a glow gets a default one first, so that a write has something to change.
GlowFilter& glowOf(Node& n) {
    if (!n.glow()) n.setGlow(GlowFilter{});
    return const_cast<GlowFilter&>(*n.glow());
}

// The numbers are positions in the table in Tweens::to and must match it and write. A missing glow
// reads as 0 and is not created here.
double read(Node& n, int which) {
    switch (which) {
    case 0: return n.x();
    case 1: return n.y();
    case 2: return n.alpha();
    case 3: return n.scaleX();
    case 4: return n.scaleY();
    case 5: return n.rotation();
    case 6: return n.glow() ? n.glow()->alpha : 0;
    case 7: return n.glow() ? n.glow()->blurX : 0;
    case 8: return n.glow() ? n.glow()->strength : 0;
    }
    return 0;
}

void write(Node& n, int which, double v) {
    switch (which) {
    case 0: n.setX(v); break;
    case 1: n.setY(v); break;
    case 2: n.setAlpha(v); break;
    case 3: n.setScaleX(v); break;
    case 4: n.setScaleY(v); break;
    case 5: n.setRotation(v); break;
    case 6: glowOf(n).alpha = v; break;
    case 7: glowOf(n).blurX = glowOf(n).blurY = v; break;
    case 8: glowOf(n).strength = v; break;
    }
}

// A std::exception from a callback is logged and goes no further, so the remaining tweens still
// get their update.
void run(Domain& d, const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    Domain::Scope scope(d);
    try {
        fn();
    } catch (const std::exception& ex) {
        log::warn(std::string("a tween ") + what + " failed: " + ex.what());
    }
}
}  // namespace

Tweens::~Tweens() {
    // The pending task captures this, so it must not outlive the object.
    if (task_) Runtime::get().cancel(task_);
}

// A null target adds nothing and returns 0. The tween shares ownership of the node, which
// therefore lives at least as long as the tween.
Tweens::Id Tweens::to(const std::shared_ptr<Node>& target, double seconds, const TweenTo& props, TweenOptions opts) {
    if (!target) return 0;
    Tween t;
    t.key = target.get();
    t.node = target;
    const std::optional<double>* table[] = {&props.x, &props.y, &props.alpha, &props.scaleX, &props.scaleY,
                                            &props.rotation, &props.glowAlpha, &props.glowBlur, &props.glowStrength};
    // The position in the table becomes the property number. The start value of 0 is a placeholder
    // until update reads the real one.
    for (int i = 0; i < 9; ++i)
        if (*table[i]) t.props.push_back({i, 0, **table[i], false});
    t.duration = std::int64_t(std::llround(std::max(0.0, seconds) * 1e6));
    t.opts = std::move(opts);
    return add(std::move(t));
}

// The key is only compared, never dereferenced. Value tweens all use property number -1, so a new
// one replaces an older one with the same key.
Tweens::Id Tweens::value(const void* key, std::function<double()> get, std::function<void(double)> set, double to,
                         double seconds, TweenOptions opts) {
    Tween t;
    t.key = key;
    t.get = std::move(get);
    t.set = std::move(set);
    t.props.push_back({-1, 0, to, false});
    t.duration = std::int64_t(std::llround(std::max(0.0, seconds) * 1e6));
    t.opts = std::move(opts);
    return add(std::move(t));
}

Tweens::Id Tweens::delayedCall(double seconds, std::function<void()> fn) {
    Tween t;
    // A call has no properties and takes no part in the takeover in add; with zero duration it
    // completes in the first update at or after its start.
    t.call = true;
    t.duration = 0;
    t.opts.delay = seconds;
    t.opts.onComplete = std::move(fn);
    return add(std::move(t));
}

Tweens::Id Tweens::add(Tween t) {
    t.start = Runtime::get().now() + std::int64_t(std::llround(std::max(0.0, t.opts.delay) * 1e6));
    if (!t.call) {
        // The new tween takes over its properties from any older one on the same target.
        for (auto it = tweens_.begin(); it != tweens_.end();) {
            auto& old = it->second;
            if (!old.call && old.key == t.key) {
                // If the old tween moves x and alpha and the new one moves x, the old one carries
                // on with alpha alone. One left with nothing is dropped without its onComplete.
                std::erase_if(old.props, [&](const Prop& p) {
                    for (auto& q : t.props)
                        if (q.which == p.which) return true;
                    return false;
                });
                if (old.props.empty()) {
                    it = tweens_.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }
    Id id = next_++;
    tweens_.emplace(id, std::move(t));
    ensureTicking();
    return id;
}

void Tweens::ensureTicking() {
    if (tweens_.empty()) return;
    // Wake at the next step while something animates, and exactly at every start and end, so
    // completions and delayed calls fire on time.
    std::int64_t now = Runtime::get().now();
    bool animating = false;
    std::int64_t wake = INT64_MAX;
    for (auto& [id, t] : tweens_) {
        std::int64_t end = t.start + t.duration;
        if (t.start > now) wake = std::min(wake, t.start);
        else animating = animating || t.duration > 0;
        // An end already past is raised to now, so the task is never scheduled in the past.
        wake = std::min(wake, std::max(end, now));
    }
    // With a tween ending 10000 us from now, the wake-up is at that end, not at the 16667 us step.
    if (animating) wake = std::min(wake, now + kStepUs);
    // The pending wake-up may be too late for a tween just added, so it is replaced.
    if (task_) {
        Runtime::get().cancel(task_);
        task_ = 0;
    }
    Domain::Scope scope(domain_);
    task_ = Runtime::get().at(wake, [this] {
        // Cleared first, because this task is already running: a callback in update that adds a
        // tween must not cancel it.
        task_ = 0;
        update();
        ensureTicking();
    });
}

void Tweens::apply(Tween& t, double k) {
    const auto& node = t.node;
    for (auto& p : t.props) {
        double v = p.from + (p.to - p.from) * k;
        if (p.which < 0) {
            if (t.set) t.set(v);
        } else if (node) {
            write(*node, p.which, v);
        }
    }
}

void Tweens::update() {
    std::int64_t now = Runtime::get().now();
    // Tweens added by callbacks during this pass wait for the next one.
    std::vector<Id> ids;
    for (auto& [id, t] : tweens_) ids.push_back(id);
    for (Id id : ids) {
        auto it = tweens_.find(id);
        if (it == tweens_.end()) continue;
        Tween& t = it->second;
        if (now < t.start) continue;
        // Start values are read when the tween first runs, not when it is created, so a delayed
        // tween sets out from where the property stands by then.
        for (auto& p : t.props) {
            if (p.started) continue;
            p.started = true;
            if (p.which < 0)
                p.from = t.get ? t.get() : 0;
            else if (t.node)
                p.from = read(*t.node, p.which);
        }
        double k = t.duration > 0 ? double(now - t.start) / double(t.duration) : 1.0;
        bool done = k >= 1;
        apply(t, done ? 1.0 : ease(t.opts.ease, k));
        // A copy, because the callback may kill its own tween and with it the stored function.
        auto onUpdate = t.opts.onUpdate;
        run(domain_, onUpdate, "update");
        if (!done) continue;
        auto still = tweens_.find(id);
        if (still == tweens_.end()) continue;
        // Taken out before the entry is erased, so that inside its completion the tween no longer
        // counts as active and a new one can start on the same target.
        auto onComplete = std::move(still->second.opts.onComplete);
        auto target = std::move(still->second.node);   // alive until its completion returns
        tweens_.erase(still);
        run(domain_, onComplete, "completion");
    }
}

// No onComplete runs. The pending task may still fire, but finds nothing to do for this id.
void Tweens::kill(Id id) { tweens_.erase(id); }

void Tweens::killOf(const void* target) {
    std::erase_if(tweens_, [target](auto& kv) { return kv.second.key == target; });
}

void Tweens::killAll() {
    tweens_.clear();
    if (task_) Runtime::get().cancel(task_);
    task_ = 0;
}

bool Tweens::active(Id id) const { return tweens_.count(id) != 0; }

// Also true while a tween is still waiting out its delay.
bool Tweens::animating(const void* target) const {
    for (auto& [id, t] : tweens_)
        if (t.key == target) return true;
    return false;
}

}  // namespace pg
