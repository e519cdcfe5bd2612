#pragma once
// Timed property animation. Each domain has its own engine, so a game's "stop every tween"
// never touches the host's. Tweens run on the clock, not on frames: they go on at frame rate 0.
// A new tween of the same target and property replaces the running one for that property; a
// cancelled tween never calls its completion. Delayed calls of the engine are stopped with it.
// A tween holds its target while it runs, so a target dropped by everyone else still reaches its
// end values and its completion.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "pg/display/runtime.hpp"

namespace pg {

class Node;

enum class Ease {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    StrongIn, StrongOut, StrongInOut,   // quintic
    SineIn, SineOut, SineInOut,
    CircIn, CircOut, CircInOut,
    ExpoIn, ExpoOut,
    BackIn, BackOut,
    ElasticOut, BounceOut,
};
double ease(Ease e, double t);   // t in [0, 1]

// Property targets of a tween; unset ones are not animated.
struct TweenTo {
    std::optional<double> x, y, alpha, scaleX, scaleY, rotation;
    std::optional<double> glowAlpha, glowBlur, glowStrength;   // the node's glow filter (made if absent)
};

struct TweenOptions {
    Ease ease = Ease::QuadOut;
    double delay = 0;                    // seconds
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

class Tweens {
public:
    using Id = std::uint64_t;
    explicit Tweens(Domain& owner) : domain_(owner) {}
    ~Tweens();

    Id to(const std::shared_ptr<Node>& target, double seconds, const TweenTo& props, TweenOptions opts = {});
    // A value reached by accessors (a channel's volume, a field); key identifies target and property.
    Id value(const void* key, std::function<double()> get, std::function<void(double)> set, double to,
             double seconds, TweenOptions opts = {});
    Id delayedCall(double seconds, std::function<void()> fn);

    void kill(Id id);                       // no completion
    void killOf(const void* target);        // every tween of a target (node or key)
    void killAll();                         // tweens and delayed calls, no completions
    bool active(Id id) const;
    bool animating(const void* target) const;
    std::size_t count() const { return tweens_.size(); }

private:
    struct Prop {
        int which;   // index into the property table, or -1 for an accessor value
        double from = 0, to = 0;
        bool started = false;
    };
    struct Tween {
        const void* key = nullptr;
        std::shared_ptr<Node> node;   // held while the tween runs
        std::function<double()> get;
        std::function<void(double)> set;
        std::vector<Prop> props;
        std::int64_t start = 0, duration = 0;
        TweenOptions opts;
        bool call = false;   // a delayed call
    };
    Id add(Tween t);
    void ensureTicking();
    void update();
    void apply(Tween& t, double k);
    Domain& domain_;
    std::map<Id, Tween> tweens_;
    Id next_ = 1;
    Runtime::TaskId task_ = 0;
};

}  // namespace pg
