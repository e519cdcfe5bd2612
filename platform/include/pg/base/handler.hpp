#pragma once
// Handlers with an identity. Registering the same handler twice must register it once, so a
// handler is never a bare callable: it is (object, member function) or (owner, explicit token).
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace pg {

class Event;

// Base of every object that code may register handlers for. It carries a liveness token, so a
// call that arrives after the object died is skipped instead of running on freed memory.
// Out of line on purpose: the token's control block must belong to the platform library, not to
// the module that made the object, so a late reference never calls into unloaded code.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    std::weak_ptr<const bool> liveness() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};

class Handler {
public:
    using Fn = std::function<void(Event&)>;

    Handler() = default;

    // Member taking the event (or a type derived from it: the call is skipped when the event is
    // not of that type).
    template <class T, class E>
    Handler(T* obj, void (T::*member)(E&)) {
        static_assert(std::is_base_of_v<Event, E>, "handler must take an event");
        bindKey(obj, member);
        fn_ = [obj, member](Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (obj->*member)(e);
            } else if (auto* typed = dynamic_cast<E*>(&e)) {
                (obj->*member)(*typed);
            }
        };
        track(obj);
    }

    // Member taking nothing.
    template <class T>
    Handler(T* obj, void (T::*member)()) {
        bindKey(obj, member);
        fn_ = [obj, member](Event&) { (obj->*member)(); };
        track(obj);
    }

    // A callable named by its owner and a token; the pair is its identity.
    static Handler token(const void* owner, std::string_view name, Fn fn) {
        Handler h;
        h.key_.assign(reinterpret_cast<const char*>(&owner), sizeof owner);
        h.key_.append("#").append(name);
        h.fn_ = std::move(fn);
        return h;
    }
    // Same, with liveness tracking of an owner object.
    static Handler token(const Object* owner, std::string_view name, Fn fn) {
        Handler h = token(static_cast<const void*>(owner), name, std::move(fn));
        h.alive_ = owner->liveness();
        h.tracked_ = true;
        return h;
    }

    explicit operator bool() const { return bool(fn_); }
    bool alive() const { return !tracked_ || !alive_.expired(); }
    void operator()(Event& e) const {
        if (fn_ && alive()) fn_(e);
    }
    bool operator==(const Handler& o) const { return key_ == o.key_; }
    const std::string& key() const { return key_; }

private:
    template <class T, class M>
    void bindKey(T* obj, M member) {
        const void* p = obj;
        key_.assign(reinterpret_cast<const char*>(&p), sizeof p);
        char bytes[sizeof member];
        std::memcpy(bytes, &member, sizeof member);
        key_.append(bytes, sizeof member);
    }
    template <class T>
    void track(T* obj) {
        if constexpr (std::is_base_of_v<Object, T>) {
            alive_ = static_cast<const Object*>(obj)->liveness();
            tracked_ = true;
        }
    }

    // A call reads the first three only, so they lead.
    Fn fn_;
    std::weak_ptr<const bool> alive_;
    bool tracked_ = false;
    std::string key_;
};

}  // namespace pg
