#pragma once
// A domain is everything one module owns: its classes and art, its random source and tween
// engine, and every listener, timer, delayed call, tween, sound channel, request and store it
// started. Tearing a domain down stops and removes all of that, so no call reaches a module's
// code after it is unloaded. The host is the root domain; a module's lookups by name fall back
// to it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pg/base/random.hpp"
#include "pg/base/value.hpp"
#include "pg/display/domain_ref.hpp"

namespace pg {

class Object;
class ArtLibrary;
class Tweens;

class Domain {
public:
    Domain(std::string name, Domain* parent);
    ~Domain();
    Domain(const Domain&) = delete;
    Domain& operator=(const Domain&) = delete;

    static Domain& host();
    // The domain whose code is running now: set while the runtime calls into a domain's handler,
    // timer, script or module entry.
    static Domain& current();

    class Scope {
    public:
        explicit Scope(Domain& d);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Domain* saved_;
    };

    const std::string& name() const { return name_; }
    Domain* parent() const { return parent_; }
    bool tornDown() const { return tornDown_; }

    // Classes by linkage name ("src.bottom.levels.Level1", a library clip's or sound's name).
    using Factory = std::function<std::shared_ptr<Object>()>;
    void defineClass(const std::string& name, Factory factory);
    template <class T>
    void defineClass(const std::string& name) {
        defineClass(name, [] { return std::make_shared<T>(); });
    }
    bool hasClass(const std::string& name) const;
    // Makes an instance by name, here first and then in the parent domain; null when no domain has
    // it. The instance is made inside the domain that defines the class.
    std::shared_ptr<Object> create(const std::string& name);
    template <class T>
    std::shared_ptr<T> createAs(const std::string& name) {
        return std::dynamic_pointer_cast<T>(create(name));
    }

    // Class-wide members a domain exposes by name, e.g. "PackageClass._clickDeviceBck".
    void exposeValue(const std::string& name, std::function<Value()> read);
    void exposeCall(const std::string& name, std::function<void()> call);
    Value lookupValue(const std::string& name) const;   // undefined when no domain has it
    bool call(const std::string& name);                  // false when no domain has it

    void setArt(std::shared_ptr<const ArtLibrary> art) { art_ = std::move(art); }
    const ArtLibrary* art() const { return art_.get(); }

    Random& random() { return random_; }
    Tweens& tweens();

    // Anything started in the domain that must stop with it registers a stop action; finished
    // work unregisters. Teardown runs the actions of everything still registered, newest first.
    std::uint64_t own(std::function<void()> stop);
    void disown(std::uint64_t id);
    std::size_t ownedCount() const { return ownedLive_; }
    void teardown();

    // True while a DomainRef names this domain.
    bool referenced() const { return token_.use_count() > 1; }

private:
    std::string name_;
    Domain* parent_;
    std::map<std::string, Factory> classes_;
    std::map<std::string, std::function<Value()>> values_;
    std::map<std::string, std::function<void()>> calls_;
    std::shared_ptr<const ArtLibrary> art_;
    Random random_;
    std::unique_ptr<Tweens> tweens_;
    // Slots chained by age, newest_ back to the oldest; a freed slot is reused. An id names a
    // slot and how many times it was used before, so owning, disowning and stopping cost the
    // same at any count, and a stale id (disowned twice, or of a reused slot) finds nothing.
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;
    struct Owned {
        std::function<void()> stop;
        std::uint32_t uses = 0;
        std::uint32_t prev = kNoSlot, next = kNoSlot;
        bool live = false;
    };
    void release(std::uint32_t slot);
    std::vector<Owned> owned_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint32_t newest_ = kNoSlot;
    std::size_t ownedLive_ = 0;
    bool tornDown_ = false;
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');   // shared by every DomainRef to it
    friend class DomainRef;
};

}  // namespace pg
