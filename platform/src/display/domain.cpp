#include "pg/display/domain.hpp"

#include "pg/base/handler.hpp"
#include "pg/base/log.hpp"
#include "pg/display/tweens.hpp"

namespace pg {

namespace {
Domain* currentDomain = nullptr;
}

DomainRef::DomainRef(Domain* domain) : domain_(domain), token_(domain ? domain->token_ : nullptr) {}

Domain::Domain(std::string name, Domain* parent) : name_(std::move(name)), parent_(parent) {}

Domain::~Domain() {
    if (!tornDown_) teardown();
}

// The process-wide singletons are never destroyed: nothing may run their teardown while other
// statics are already gone at exit. The program ends the host domain itself before it returns.
Domain& Domain::host() {
    static Domain* h = new Domain("host", nullptr);
    return *h;
}

Domain& Domain::current() { return currentDomain ? *currentDomain : host(); }

Domain::Scope::Scope(Domain& d) : saved_(currentDomain) { currentDomain = &d; }
Domain::Scope::~Scope() { currentDomain = saved_; }

// An empty function takes the name away again.
void Domain::defineClass(const std::string& name, Factory factory) {
    if (factory)
        classes_[name] = std::move(factory);
    else
        classes_.erase(name);
}

bool Domain::hasClass(const std::string& name) const {
    return classes_.count(name) || (parent_ && parent_->hasClass(name));
}

std::shared_ptr<Object> Domain::create(const std::string& name) {
    if (auto it = classes_.find(name); it != classes_.end()) {
        Scope scope(*this);
        return it->second();
    }
    if (parent_) return parent_->create(name);
    return nullptr;
}

void Domain::exposeValue(const std::string& name, std::function<Value()> read) {
    if (read)
        values_[name] = std::move(read);
    else
        values_.erase(name);
}

void Domain::exposeCall(const std::string& name, std::function<void()> call) {
    if (call)
        calls_[name] = std::move(call);
    else
        calls_.erase(name);
}

Value Domain::lookupValue(const std::string& name) const {
    if (auto it = values_.find(name); it != values_.end()) return it->second();
    return parent_ ? parent_->lookupValue(name) : Value();
}

bool Domain::call(const std::string& name) {
    if (auto it = calls_.find(name); it != calls_.end()) {
        auto fn = it->second;
        Scope scope(*this);
        fn();
        return true;
    }
    return parent_ ? parent_->call(name) : false;
}

Tweens& Domain::tweens() {
    if (!tweens_) tweens_ = std::make_unique<Tweens>(*this);
    return *tweens_;
}

std::uint64_t Domain::own(std::function<void()> stop) {
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = std::uint32_t(owned_.size());
        owned_.emplace_back();
        freeSlots_.reserve(owned_.capacity());   // freeing a slot never allocates
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Owned& o = owned_[slot];
    o.stop = std::move(stop);
    o.live = true;
    o.prev = newest_;
    o.next = kNoSlot;
    if (newest_ != kNoSlot) owned_[newest_].next = slot;
    newest_ = slot;
    ++ownedLive_;
    return std::uint64_t(o.uses) << 32 | (std::uint64_t(slot) + 1);
}

void Domain::release(std::uint32_t slot) {
    Owned& o = owned_[slot];
    if (o.prev != kNoSlot) owned_[o.prev].next = o.next;
    if (o.next != kNoSlot)
        owned_[o.next].prev = o.prev;
    else
        newest_ = o.prev;
    o.live = false;
    ++o.uses;
    freeSlots_.push_back(slot);
    --ownedLive_;
}

void Domain::disown(std::uint64_t id) {
    const std::uint64_t slot = (id & UINT32_MAX) - 1;
    if (slot >= owned_.size()) return;
    Owned& o = owned_[slot];
    if (!o.live || o.uses != id >> 32) return;
    // Dropped once the slot is free: what the action holds may end more of the domain's work.
    auto stop = std::move(o.stop);
    release(std::uint32_t(slot));
}

void Domain::teardown() {
    Scope scope(*this);
    if (tweens_) tweens_->killAll();
    // Newest first; a stop action may disown others or own more, so take one at a time.
    while (newest_ != kNoSlot) {
        const std::uint32_t slot = newest_;
        auto stop = std::move(owned_[slot].stop);
        release(slot);
        try {
            if (stop) stop();
        } catch (const std::exception& ex) {
            log::warn(std::string("stopping part of domain ") + name_ + " failed: " + ex.what());
        }
    }
    tornDown_ = true;
    // The tween engine stays (empty): objects of the module's statics, destroyed only when the
    // library closes, may still hold it.
    classes_.clear();
    values_.clear();
    calls_.clear();
    art_.reset();
}

}  // namespace pg
