#include <algorithm>
#include <exception>

#include "pg/base/log.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/event.hpp"
#include "pg/display/runtime.hpp"

namespace pg {

// What a frame's call reads (the flag and the call) leads, so that it mostly takes one line.
struct Emitter::Listener {
    bool removed = false;
    Handler handler;
    std::string type;
    bool capture = false;
    DomainRef domain;
    std::uint64_t ownId = 0;
    std::size_t framePlace = 0;   // in the runtime's per-frame list, kept there
};

namespace {
bool isFrame(std::string_view type) { return type == events::frame; }
}  // namespace

Emitter::Emitter() = default;

Emitter::~Emitter() {
    for (auto& l : listeners_) release(*l);
}

// The domain's stop action and the runtime's frame entry of a listener end with it.
void Emitter::release(Listener& l) {
    l.removed = true;
    if (l.ownId && l.domain && !l.domain->tornDown()) l.domain->disown(l.ownId);
    if (l.framePlace) Runtime::get().removeFrameListener(l.framePlace);
}

void Emitter::listen(std::string_view type, Handler handler, bool capture) {
    if (!handler) return;
    std::shared_ptr<Listener> dead;
    for (auto& l : listeners_) {
        if (l->removed || l->type != type || l->capture != capture || !(l->handler == handler)) continue;
        if (l->handler.alive()) return;
        dead = l;   // the old owner died and a new object took its address
        break;
    }
    if (dead) drop(dead.get());
    auto l = std::make_shared<Listener>();
    l->type = std::string(type);
    l->handler = std::move(handler);
    l->capture = capture;
    l->domain = &Domain::current();
    // Plain pointers, small enough to be held without an allocation: the action is disowned
    // whenever the listener leaves this object or the object dies, so it never outlives either.
    Listener* raw = l.get();
    l->ownId = l->domain->own([this, raw] {
        raw->ownId = 0;
        drop(raw);
    });
    listeners_.push_back(l);
    if (isFrame(type) && !capture) Runtime::get().addFrameListener(this, l->domain.get(), l, &l->framePlace);
}

void Emitter::drop(const Listener* l) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [l](auto& p) { return p.get() == l; });
    if (it == listeners_.end()) return;
    // Moved out first: ending the listener may end this object.
    auto gone = std::move(*it);
    release(*gone);
    listeners_.erase(it);
}

void Emitter::unlisten(std::string_view type, const Handler& handler, bool capture) {
    for (auto& l : listeners_)
        if (!l->removed && l->type == type && l->capture == capture && l->handler == handler) return drop(l.get());
}

bool Emitter::isListening(std::string_view type) const {
    for (auto& l : listeners_)
        if (!l->removed && l->type == type) return true;
    return false;
}

void Emitter::unlistenAll() {
    // All at once; they end when this returns, as ending one may end this object.
    auto all = std::move(listeners_);
    listeners_.clear();
    for (auto& l : all) release(*l);
}

void Emitter::deliver(Event& e, bool capture) {
    std::vector<std::shared_ptr<Listener>> snapshot;
    for (auto& l : listeners_)
        if (!l->removed && l->capture == capture && l->type == e.type()) snapshot.push_back(l);
    for (auto& l : snapshot) {
        if (l->removed) continue;
        Domain::Scope scope(*l->domain);
        try {
            l->handler(e);
        } catch (const std::exception& ex) {
            log::warn(std::string("a handler of \"") + e.type() + "\" failed: " + ex.what());
        }
        if (e.stopNow_) break;
    }
}

bool Emitter::emit(Event& e) {
    // Most events find nobody listening anywhere on their path (an object leaving a container,
    // joining the stage): they end as a walk would leave them, with nothing held or copied.
    bool heard = !listeners_.empty();
    Emitter* top = nullptr;
    for (Emitter* p = eventParent(); p && !heard; p = p->eventParent()) {
        heard = !p->listeners_.empty();
        top = p;
    }
    if (!heard) {
        e.target_ = this;
        e.stop_ = e.stopNow_ = false;
        e.phase_ = e.bubbles_ ? Phase::Bubble : Phase::Target;
        e.current_ = e.bubbles_ && top ? top : this;
        return !e.prevented_;
    }
    // Hold everything on the path while handlers run: they may remove any of it.
    std::vector<std::shared_ptr<Emitter>> hold;
    if (auto self = weak_from_this().lock()) hold.push_back(self);
    std::vector<Emitter*> chain;
    for (Emitter* p = eventParent(); p; p = p->eventParent()) {
        chain.push_back(p);
        if (auto s = p->weak_from_this().lock()) hold.push_back(s);
    }
    e.target_ = this;
    e.stop_ = e.stopNow_ = false;
    e.phase_ = Phase::Capture;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        e.current_ = *it;
        (*it)->deliver(e, true);
        if (e.stop_) return !e.prevented_;
    }
    e.phase_ = Phase::Target;
    e.current_ = this;
    deliver(e, false);
    if (e.stop_ || !e.bubbles_) return !e.prevented_;
    e.phase_ = Phase::Bubble;
    for (Emitter* p : chain) {
        e.current_ = p;
        p->deliver(e, false);
        if (e.stop_) break;
    }
    return !e.prevented_;
}

bool Emitter::emit(std::string_view type, bool bubbles) {
    Event e(type, bubbles);
    return emit(e);
}

void Emitter::deliverFrame(Emitter* target, Domain& domain, const std::shared_ptr<void>& listener) {
    auto* l = static_cast<Emitter::Listener*>(listener.get());
    if (l->removed) return;
    std::shared_ptr<Emitter> hold = target->weak_from_this().lock();
    Event e(events::frame);
    e.target_ = e.current_ = target;
    e.phase_ = Phase::Target;
    Domain::Scope scope(domain);
    try {
        l->handler(e);
    } catch (const std::exception& ex) {
        log::warn(std::string("a frame handler failed: ") + ex.what());
    }
}

}  // namespace pg
