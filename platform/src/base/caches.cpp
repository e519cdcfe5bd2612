#include "pg/base/caches.hpp"

#include <malloc.h>

#include <map>

namespace pg::caches {
namespace {

struct Registry {
    std::map<std::uint64_t, std::function<void()>> empties;
    std::uint64_t next = 1;
};

// Never destroyed: caches that are statics of their own still unregister at exit.
Registry& registry() {
    static auto* r = new Registry;
    return *r;
}

}  // namespace

std::uint64_t add(std::function<void()> empty) {
    Registry& r = registry();
    r.empties.emplace(r.next, std::move(empty));
    return r.next++;
}

void remove(std::uint64_t id) { registry().empties.erase(id); }

void releaseAll() {
    for (auto& [id, empty] : registry().empties) empty();
    // Freed blocks otherwise stay with the allocator, counted against the program.
    malloc_trim(0);
}

}  // namespace pg::caches
