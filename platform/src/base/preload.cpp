/*
 * Loads the named libraries one after another on a background thread, which a static object's
 * destructor joins at exit.
 */
#include "base/preload.hpp"

#include <thread>
#include <utility>

#include "base/library_opener.hpp"

namespace pg {
namespace {

struct Preloader {
    std::thread thread;
    ~Preloader() {
        if (thread.joinable()) thread.join();
    }
};

}  // namespace

void preloadLibraries(std::vector<const char*> sonames) {
    static Preloader p;
    // The thread stays joinable after it finishes, until it is joined.
    if (p.thread.joinable()) return;
    p.thread = std::thread([names = std::move(sonames)] {
        for (const char* name : names) dlopen(name, kLibraryOpenMode);   // never closed
    });
}

}  // namespace pg
