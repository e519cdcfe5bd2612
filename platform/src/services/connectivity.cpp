/*
 * Watches whether one address can be reached and emits a status event when the answer changes. A
 * probe runs on start, on each network change and, with an interval set, some time after the last
 * result. Replies and failures both end in settle, which drops the probe, sets the next timer and
 * compares the result with the last one reported.
 */
#include "pg/services/connectivity.hpp"

#include <cmath>
#include <utility>

#include "pg/display/domain.hpp"
#include "pg/runtime/app.hpp"

namespace pg {

// A zero, negative or non-finite interval becomes 0, which turns the repeat timer off.
ConnectivityMonitor::ConnectivityMonitor(std::string probeUrl, double intervalMs)
    : url_(std::move(probeUrl)), intervalMs_(std::isfinite(intervalMs) && intervalMs > 0 ? intervalMs : 0) {}

ConnectivityMonitor::~ConnectivityMonitor() { stop(); }

void ConnectivityMonitor::start() {
    if (!running_) {
        running_ = true;
        domain_ = &Domain::current();
        ownId_ = domain_->own([this] {
            ownId_ = 0;   // the domain already dropped the entry
            stop();
        });
        // While running, the monitor holds a reference to itself, so it lives on without an
        // outside owner until stop.
        self_ = weak_from_this().lock();
        App::get().listen(events::networkChange, Handler(this, &ConnectivityMonitor::probe));
    }
    probe();
}

void ConnectivityMonitor::stop() {
    if (!running_) return;
    running_ = false;
    dropProbe();
    if (next_) Runtime::get().cancel(std::exchange(next_, 0));
    App::get().unlisten(events::networkChange, Handler(this, &ConnectivityMonitor::probe));
    if (ownId_ && !domain_->tornDown()) domain_->disown(ownId_);
    ownId_ = 0;
    // Last: this may be the only reference.
    auto last = std::move(self_);
}

void ConnectivityMonitor::probe() {
    if (!running_) return;
    dropProbe();
    if (next_) Runtime::get().cancel(std::exchange(next_, 0));
    // Fetch belongs to the current domain, and a timer or network event may arrive under another
    // one.
    Domain::Scope scope(*domain_);
    probe_ = Fetch::get(url_, probeTimeoutMs);
    probe_->listen(events::status, Handler(this, &ConnectivityMonitor::onReply));
    probe_->listen(events::failed, Handler(this, &ConnectivityMonitor::onFailure));
}

void ConnectivityMonitor::dropProbe() {
    if (!probe_) return;
    auto p = std::move(probe_);
    // Listeners go first, so nothing the cancelled fetch emits can reach this monitor.
    p->unlistenAll();
    p->cancel();
}

// Any HTTP status counts, even 404: settle cancels the fetch, which then skips its failed event
// for the same reply.
void ConnectivityMonitor::onReply(Event&) { settle(true); }

void ConnectivityMonitor::onFailure(Event& e) {
    // The server answered, only with more than a probe reads.
    settle(e.text == "reply too large");
}

void ConnectivityMonitor::settle(bool reachable) {
    auto hold = weak_from_this().lock();   // a status listener may drop the monitor
    dropProbe();
    if (intervalMs_ > 0)
        next_ = Runtime::get().after(std::llround(intervalMs_ * 1000.0), [this] {
            next_ = 0;
            probe();
        });
    // The first result is always reported, whichever way it goes.
    const bool changed = !reported_ || reachable != available_;
    available_ = reachable;
    reported_ = true;
    if (!changed) return;
    Event e(events::status);
    e.text = reachable ? "Service.available" : "Service.unavailable";
    emit(e);
}

}  // namespace pg
