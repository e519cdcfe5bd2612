#include "pg/display/runtime.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>

#include "pg/base/log.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/event.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/timer.hpp"

namespace pg {

Runtime::Runtime() = default;

Runtime& Runtime::get() {
    static Runtime* r = new Runtime();   // never destroyed, like the host domain
    return *r;
}

Stage& Runtime::stage() {
    if (!stage_) stage_ = std::make_shared<Stage>();
    return *stage_;
}

Runtime::TaskId Runtime::at(std::int64_t whenUs, std::function<void()> fn) {
    std::uint64_t id = seq_++;
    Domain& d = Domain::current();
    Task t{std::max(whenUs, now_), id, std::move(fn), &d, 0};
    t.ownId = d.own([this, id] {
        auto it = tasks_.find(id);
        if (it == tasks_.end()) return;
        auto fn = std::move(it->second.fn);   // dropped after the bookkeeping: it may own a timer
        queue_.erase({it->second.when, it->second.seq});
        tasks_.erase(it);
    });
    queue_.emplace(std::make_pair(t.when, t.seq), id);
    tasks_.emplace(id, std::move(t));
    return id;
}

void Runtime::cancel(TaskId id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    auto fn = std::move(it->second.fn);   // dropped after the bookkeeping: it may own a timer
    queue_.erase({it->second.when, it->second.seq});
    if (!it->second.domain->tornDown()) it->second.domain->disown(it->second.ownId);
    tasks_.erase(it);
}

void Runtime::setFrameRate(double fps) {
    if (!(fps > 0) || !std::isfinite(fps)) fps = 0;
    rate_ = fps;
    epoch_ = now_;
    k_ = 1;
}

std::int64_t Runtime::nextDue() const {
    std::int64_t t = INT64_MAX;
    if (!queue_.empty()) t = queue_.begin()->first.first;
    if (rate_ > 0) {
        std::int64_t f = epoch_ + std::int64_t(std::floor(double(k_) * 1e6 / rate_));
        t = std::min(t, f);
    }
    return t;
}

bool Runtime::step() {
    poll();
    std::int64_t taskAt = queue_.empty() ? INT64_MAX : queue_.begin()->first.first;
    std::int64_t frameAt = rate_ > 0 ? epoch_ + std::int64_t(std::floor(double(k_) * 1e6 / rate_)) : INT64_MAX;
    if (taskAt == INT64_MAX && frameAt == INT64_MAX) return false;
    if (taskAt <= frameAt) {
        now_ = std::max(now_, taskAt);
        runTask(queue_.begin()->second);
    } else {
        now_ = std::max(now_, frameAt);
        ++k_;
        tickFrame();
    }
    return true;
}

void Runtime::runUntil(std::int64_t t) {
    poll();
    while (nextDue() <= t) step();
    now_ = std::max(now_, t);
    poll();
}

void Runtime::runTask(std::uint64_t id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    Task task = std::move(it->second);
    queue_.erase({task.when, task.seq});
    tasks_.erase(it);
    if (!task.domain->tornDown()) task.domain->disown(task.ownId);
    {
        Domain::Scope scope(*task.domain);
        try {
            task.fn();
        } catch (const std::exception& ex) {
            log::warn(std::string("a scheduled call failed: ") + ex.what());
        }
    }
    flushScripts();
}

namespace {
// How far ahead the frame's walks ask for the records they will read.
constexpr std::size_t kAhead = 12;
}  // namespace

// Children are walked in place; a buffer per depth, reused, takes a copy of a container's
// children only when scripts change them during the walk (a deque: growing it deeper keeps the
// outer levels valid).
void Runtime::advanceTree(Node& n, std::int64_t frame, WalkBuffers& buffers, std::size_t depth) {
    if (n.playing_ && n.born_ != frame) static_cast<Clip&>(n).advance();
    if (n.boxes_ == 0) return;
    auto& box = static_cast<Container&>(n);
    if (buffers.size() <= depth) buffers.resize(depth + 1);
    auto& copy = buffers[depth];
    {
        Container::Walk walk(box, copy);
        for (std::size_t i = 0; Node* k = walk.at(i); ++i) {
            // The children lie scattered on the heap: ask for one a few places ahead.
            if (Node* ahead = walk.at(i + kAhead)) __builtin_prefetch(&ahead->born_);
            if (!walk.changed() || k->parent() == &box) advanceTree(*k, frame, buffers, depth + 1);
        }
    }
    copy.clear();
}

void Runtime::tickFrame() {
    ++frames_;
    auto hold = stage_;
    advanceTree(stage(), frames_, walkBuffers_, 0);
    flushScripts();
    // In place, over the entries there were at the start: one added meanwhile waits for the next
    // frame; one removed meanwhile is skipped, its entry left where it is and the listener kept
    // alive until the dispatch ends (it may be the one running).
    ++frameDispatch_;
    for (std::size_t i = 0, n = frameListeners_.size(); i < n && i < frameListeners_.size(); ++i) {
        if (i + kAhead < n && i + kAhead < frameListeners_.size()) {
            const FrameEntry& ahead = frameListeners_[i + kAhead];
            __builtin_prefetch(ahead.listener.get());
            __builtin_prefetch(ahead.emitter);
        }
        const FrameEntry& f = frameListeners_[i];
        // deliverFrame takes the listener before it calls anything that could move the entry.
        if (f.listener) Emitter::deliverFrame(f.emitter, *f.domain, f.listener);
        if (!scripts_.empty()) flushScripts();
    }
    if (--frameDispatch_ == 0) {
        auto dropped = std::move(frameDropped_);
        frameDropped_.clear();
        dropped.clear();
        compactFrameListeners();
    }
    if (renderHook_) renderHook_();
}

void Runtime::addPoller(const void* owner, std::function<void()> poll) { pollers_.emplace_back(owner, std::move(poll)); }

void Runtime::removePoller(const void* owner) {
    std::erase_if(pollers_, [owner](auto& p) { return p.first == owner; });
}

void Runtime::poll() {
    auto ps = pollers_;
    for (auto& p : ps) p.second();
    flushScripts();
}

void Runtime::addFrameListener(Emitter* e, Domain* domain, std::shared_ptr<void> listener, std::size_t* place) {
    frameListeners_.push_back({e, domain, std::move(listener), place});
    *place = frameBase_ + frameListeners_.size();
}

void Runtime::removeFrameListener(std::size_t place) {
    if (place <= frameBase_ || place - frameBase_ > frameListeners_.size()) return;
    FrameEntry& gone = frameListeners_[place - frameBase_ - 1];
    if (!gone.listener) return;
    *gone.place = 0;
    // Dropped once the list is in order again: the listener's end may remove others.
    auto dropped = std::move(gone.listener);
    ++frameGaps_;
    if (frameDispatch_) {   // it may be the one running; the list stays as it is until the dispatch ends
        frameDropped_.push_back(std::move(dropped));
        return;
    }
    compactFrameListeners();
}

void Runtime::compactFrameListeners() {
    if (frameDispatch_) return;
    // Gaps at the end go at once; gaps at the front go when they are half of the list, and
    // the list is packed (and renumbered) only when gaps in between are.
    while (!frameListeners_.empty() && !frameListeners_.back().listener) {
        frameListeners_.pop_back();
        --frameGaps_;
    }
    if (frameGaps_ == 0 || frameGaps_ * 2 < frameListeners_.size()) return;
    const auto firstLive = std::find_if(frameListeners_.begin(), frameListeners_.end(),
                                        [](const FrameEntry& f) { return f.listener != nullptr; });
    const auto lead = std::size_t(firstLive - frameListeners_.begin());
    frameListeners_.erase(frameListeners_.begin(), firstLive);
    frameBase_ += lead;
    frameGaps_ -= lead;
    if (frameGaps_ == 0 || frameGaps_ * 2 < frameListeners_.size()) return;
    std::erase_if(frameListeners_, [](const FrameEntry& f) { return !f.listener; });
    frameGaps_ = 0;
    frameBase_ = 0;
    for (std::size_t i = 0; i < frameListeners_.size(); ++i) *frameListeners_[i].place = i + 1;
}

void Runtime::queueScript(Clip* clip) { scripts_.emplace_back(clip, clip->liveness()); }

void Runtime::flushScripts() {
    if (flushing_) return;
    flushing_ = true;
    // Scripts may make more clips: the list grows while it is walked.
    for (std::size_t i = 0; i < scripts_.size(); ++i) {
        auto [clip, alive] = scripts_[i];
        if (!alive.expired()) clip->runPending();
    }
    scripts_.clear();
    flushing_ = false;
}

void Runtime::reset() {
    auto old = std::move(tasks_);
    tasks_.clear();
    queue_.clear();
    old.clear();
    now_ = 0;
    rate_ = 0;
    epoch_ = 0;
    k_ = 0;
    frames_ = 0;
    renderHook_ = nullptr;
    scripts_.clear();
    // Dropped last: a listener's end may end other listeners; one running now stays alive until
    // its call returns.
    auto oldListeners = std::move(frameListeners_);
    if (frameDispatch_)
        for (auto& f : oldListeners)
            if (f.listener) frameDropped_.push_back(f.listener);
    frameListeners_.clear();
    frameGaps_ = 0;
    frameBase_ = 0;
    for (auto& f : oldListeners)
        if (f.listener) *f.place = 0;
    stage_ = std::make_shared<Stage>();
}

// ---- Timer ----

Timer::~Timer() {
    if (task_) Runtime::get().cancel(task_);
}

std::shared_ptr<Timer> makeTimer(double delayMs, int repeatCount) {
    return std::make_shared<Timer>(delayMs, repeatCount);
}

void Timer::start() {
    if (running()) return;
    if (repeat_ > 0 && count_ >= repeat_) return;
    schedule();
}

void Timer::schedule() {
    auto self = std::static_pointer_cast<Timer>(weak_from_this().lock());
    // At least a millisecond apart: a repeating timer at one instant would hold the clock there.
    std::int64_t period = std::max<std::int64_t>(kMinTimerPeriodUs, std::llround(std::max(0.0, delay_) * 1000.0));
    // The task holds the timer while it runs.
    Timer* raw = this;
    task_ = Runtime::get().after(period, [self, raw] { raw->fire(); });
}

void Timer::stop() {
    if (!running()) {
        task_ = 0;
        return;
    }
    auto id = task_;
    task_ = 0;
    Runtime::get().cancel(id);
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(double ms) {
    delay_ = ms;
    if (task_) {
        stop();
        start();
    }
}

void Timer::setRepeatCount(int n) {
    repeat_ = n;
    if (task_ && repeat_ > 0 && count_ >= repeat_) stop();
}

void Timer::fire() {
    task_ = 0;
    auto hold = weak_from_this().lock();
    ++count_;
    bool last = repeat_ > 0 && count_ >= repeat_;
    if (!last) schedule();
    Event t(events::tick);
    emit(t);
    if (last && !task_) {
        Event done(events::ticksDone);
        emit(done);
    }
}

// ---- DelayedCall ----

DelayedCall::DelayedCall(double delayMs, std::function<void()> fn) {
    id_ = Runtime::get().after(std::int64_t(std::llround(std::max(0.0, delayMs) * 1000.0)), std::move(fn));
}

void DelayedCall::cancel() {
    if (id_) Runtime::get().cancel(id_);
    id_ = 0;
}

bool DelayedCall::pending() const { return id_ && Runtime::get().pending(id_); }

}  // namespace pg
