#pragma once
// The runtime's clock and schedule.
//
// Time is one integer count of microseconds. The app reads the real clock; tests step it by
// hand. After a frame-rate change at time t0, frame k (k = 1, 2, ...) is due at
// t0 + floor(k * 10^6 / rate): 24 frames at 24 fps are exactly one second. Rate 0 means no frame
// ticks; timers, delayed calls, tweens, input and network go on. A timer and a frame due at the
// same instant: the timer first; tasks due at the same instant run in the order they were made.
//
// A frame tick: advance every playing clip on the stage one frame (parents before children, in
// child order, hidden clips too, clips off the stage not at all), then send events::frame to
// every listener in the order of registration, then render.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "pg/display/domain_ref.hpp"

namespace pg {

class Stage;
class Node;
class Domain;
class Emitter;
class Clip;
struct Listener;

class Runtime {
public:
    static Runtime& get();

    std::int64_t now() const { return now_; }
    // Whole milliseconds since the runtime started.
    std::int64_t millis() const { return now_ / 1000; }

    Stage& stage();

    using TaskId = std::uint64_t;
    // Runs fn at the given clock time (not before now), inside the current domain, which owns
    // the task: tearing the domain down cancels it.
    TaskId at(std::int64_t whenUs, std::function<void()> fn);
    TaskId after(std::int64_t delayUs, std::function<void()> fn) { return at(now_ + delayUs, std::move(fn)); }
    void cancel(TaskId id);
    bool pending(TaskId id) const { return tasks_.count(id) != 0; }

    void setFrameRate(double fps);
    double frameRate() const { return rate_; }
    std::int64_t frameCount() const { return frames_; }

    // The earliest time something is due (a task or a frame), or INT64_MAX.
    std::int64_t nextDue() const;
    // Runs everything due up to and including t in order, then leaves the clock at t.
    void runUntil(std::int64_t t);
    void runFor(std::int64_t us) { runUntil(now_ + us); }
    // Runs the next due item only (moving the clock to it); false when nothing is due.
    bool step();

    // Called after each frame's listeners: the window presents, a headless run may render.
    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Called on every pass of the main loop and of runUntil: network and sound completions.
    void addPoller(const void* owner, std::function<void()> poll);
    void removePoller(const void* owner);
    void poll();
    // What a stepped clock must wait for before it moves on (requests in flight), registered by
    // the service that started it; a headless run settles before each step and at its end.
    void setSettler(std::function<void()> settle) { settler_ = std::move(settle); }
    void settle() { if (settler_) settler_(); }

    // The per-frame listener list, in registration order across all objects. The runtime keeps
    // *place at the listener's position in the list plus one, and at 0 once it left the list, so
    // removing it costs no search; place must live as long as the listener.
    // The domain is the listener's, which it keeps alive.
    void addFrameListener(Emitter* e, Domain* domain, std::shared_ptr<void> listener, std::size_t* place);
    void removeFrameListener(std::size_t place);

    // Clips made by code whose frame-1 script has not run yet; it runs when the code that made
    // them returns to the runtime.
    void queueScript(Clip* clip);
    void flushScripts();

    // A fresh runtime: clock 0, empty stage, rate 0, no tasks (tests).
    void reset();

private:
    Runtime();
    void runTask(std::uint64_t id);
    void tickFrame();
    using WalkBuffers = std::deque<std::vector<std::shared_ptr<Node>>>;
    static void advanceTree(Node& n, std::int64_t frame, WalkBuffers& buffers, std::size_t depth);
    void compactFrameListeners();

    struct Task {
        std::int64_t when;
        std::uint64_t seq;
        std::function<void()> fn;
        DomainRef domain;
        std::uint64_t ownId;
    };
    std::int64_t now_ = 0;
    std::map<std::uint64_t, Task> tasks_;
    std::map<std::pair<std::int64_t, std::uint64_t>, std::uint64_t> queue_;   // (when, seq) -> id
    std::uint64_t seq_ = 1;
    double rate_ = 0;
    std::int64_t epoch_ = 0;
    std::int64_t k_ = 0;
    std::int64_t frames_ = 0;
    std::shared_ptr<Stage> stage_;
    std::function<void()> renderHook_;
    std::vector<std::pair<const void*, std::function<void()>>> pollers_;
    std::function<void()> settler_;
    // In registration order; a removed listener leaves a gap (a null listener) until gaps are
    // as many as listeners, so removing one costs no move of the rest. Places are kept plus
    // frameBase_, so dropping the gaps at the front renumbers nobody.
    struct FrameEntry {
        Emitter* emitter;
        Domain* domain;
        std::shared_ptr<void> listener;
        std::size_t* place;
    };
    std::vector<FrameEntry> frameListeners_;
    int frameDispatch_ = 0;   // dispatches under way (a handler may step the runtime)
    std::vector<std::shared_ptr<void>> frameDropped_;   // removed during a dispatch
    std::size_t frameGaps_ = 0;
    std::size_t frameBase_ = 0;
    std::vector<std::pair<Clip*, std::weak_ptr<const bool>>> scripts_;
    bool flushing_ = false;
    WalkBuffers walkBuffers_;   // references stay valid as it grows
};

// A repeating timer: period in ms, repeat count (0 = for ever), a tick count that survives stop
// and start. start() waits a full period before the first tick; the last tick is followed by
// events::ticksDone. A running timer holds itself alive; stopping or dropping it inside its own
// handler is safe.
class Timer;
std::shared_ptr<Timer> makeTimer(double delayMs, int repeatCount = 0);

// A one-shot delayed call in the current domain; cancellable, never runs after its domain ends.
class DelayedCall {
public:
    DelayedCall() = default;
    DelayedCall(double delayMs, std::function<void()> fn);
    ~DelayedCall() = default;
    void cancel();
    bool pending() const;

private:
    Runtime::TaskId id_ = 0;
};

}  // namespace pg
