#pragma once
// A counted reference to a domain, held by everything that keeps a domain's address past one
// call (a clip, a listener, a sound, a request, a task). A module's domain, torn down when the
// module unloads, is freed only once no reference to it is left. Counting touches only a token
// of the domain, never the domain itself, so a reference may outlive the domain it names.
#include <memory>
#include <utility>

namespace pg {

class Domain;

class DomainRef {
public:
    DomainRef() = default;
    // Implicit, so that holders assign &Domain::current() or nullptr as they would a pointer.
    DomainRef(Domain* domain);  // NOLINT(google-explicit-constructor)
    DomainRef(const DomainRef&) = default;
    DomainRef& operator=(const DomainRef&) = default;
    DomainRef(DomainRef&& o) noexcept : domain_(std::exchange(o.domain_, nullptr)), token_(std::move(o.token_)) {}
    DomainRef& operator=(DomainRef&& o) noexcept {
        domain_ = std::exchange(o.domain_, nullptr);
        token_ = std::move(o.token_);
        return *this;
    }

    Domain* get() const { return domain_; }
    Domain* operator->() const { return domain_; }
    Domain& operator*() const { return *domain_; }
    explicit operator bool() const { return domain_ != nullptr; }

private:
    Domain* domain_ = nullptr;
    std::shared_ptr<const char> token_;
};

}  // namespace pg
