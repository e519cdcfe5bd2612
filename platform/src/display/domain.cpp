#include "pg/display/domain.hpp"

#include <algorithm>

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
    std::uint64_t id = nextId_++;
    owned_.push_back({id, std::move(stop)});
    return id;
}

void Domain::disown(std::uint64_t id) {
    auto it = std::lower_bound(owned_.begin(), owned_.end(), id, [](const Owned& o, std::uint64_t n) { return o.id < n; });
    if (it == owned_.end() || it->id != id || !it->live) return;
    it->live = false;
    it->stop = nullptr;
    if (++ownedGaps_ * 2 < owned_.size()) return;
    std::erase_if(owned_, [](const Owned& o) { return !o.live; });
    ownedGaps_ = 0;
}

void Domain::teardown() {
    Scope scope(*this);
    if (tweens_) tweens_->killAll();
    // Newest first; a stop action may disown others, so take one at a time.
    while (!owned_.empty()) {
        Owned last = std::move(owned_.back());
        owned_.pop_back();
        if (!last.live) {
            --ownedGaps_;
            continue;
        }
        try {
            if (last.stop) last.stop();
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
