#include <exception>

#include "pg/base/log.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/event.hpp"
#include "pg/display/runtime.hpp"

namespace pg {

struct Emitter::Listener {
    std::string type;
    Handler handler;
    bool capture = false;
    bool removed = false;
    DomainRef domain;
    std::uint64_t ownId = 0;
    std::uint64_t frameNumber = 0;   // in the runtime's per-frame list
};

namespace {
bool isFrame(std::string_view type) { return type == events::frame; }
}  // namespace

Emitter::Emitter() = default;

Emitter::~Emitter() {
    for (auto& l : listeners_) {
        l->removed = true;
        if (l->domain && !l->domain->tornDown()) l->domain->disown(l->ownId);
        if (l->frameNumber) Runtime::get().removeFrameListener(l->frameNumber);
    }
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
    if (dead) unlisten(std::string(dead->type), dead->handler, dead->capture);
    auto l = std::make_shared<Listener>();
    l->type = std::string(type);
    l->handler = std::move(handler);
    l->capture = capture;
    l->domain = &Domain::current();
    std::weak_ptr<const bool> alive = liveness();
    std::weak_ptr<Listener> weak = l;
    l->ownId = l->domain->own([this, alive, weak] {
        auto strong = weak.lock();
        if (!strong || alive.expired()) return;
        strong->ownId = 0;
        unlisten(strong->type, strong->handler, strong->capture);
    });
    listeners_.push_back(l);
    if (isFrame(type) && !capture) l->frameNumber = Runtime::get().addFrameListener(this, l);
}

void Emitter::unlisten(std::string_view type, const Handler& handler, bool capture) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        auto& l = *it;
        if (l->removed || l->type != type || l->capture != capture || !(l->handler == handler)) continue;
        l->removed = true;
        if (l->ownId && l->domain && !l->domain->tornDown()) l->domain->disown(l->ownId);
        if (l->frameNumber) Runtime::get().removeFrameListener(l->frameNumber);
        listeners_.erase(it);
        return;
    }
}

bool Emitter::isListening(std::string_view type) const {
    for (auto& l : listeners_)
        if (!l->removed && l->type == type) return true;
    return false;
}

void Emitter::unlistenAll() {
    auto all = listeners_;
    for (auto& l : all) unlisten(l->type, l->handler, l->capture);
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

void Emitter::deliverFrame(Emitter* target, const std::shared_ptr<void>& listener) {
    auto* l = static_cast<Emitter::Listener*>(listener.get());
    if (l->removed) return;
    std::shared_ptr<Emitter> hold = target->weak_from_this().lock();
    Event e(events::frame);
    e.target_ = e.current_ = target;
    e.phase_ = Phase::Target;
    Domain::Scope scope(*l->domain);
    try {
        l->handler(e);
    } catch (const std::exception& ex) {
        log::warn(std::string("a frame handler failed: ") + ex.what());
    }
}

}  // namespace pg
