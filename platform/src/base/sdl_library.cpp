#include "base/sdl_library.hpp"

#include <dlfcn.h>

#include <string>

#include "base/preload.hpp"
#include "pg/base/log.hpp"

namespace pg::sdl {
namespace {

const Library* open() {
    void* h = dlopen(kSoname, kLibraryOpenMode);
    if (!h) {
        const char* why = dlerror();
        log::warn(std::string("no text, window or sound: ") + kSoname + " could not be loaded (" +
                  (why ? why : "unknown") + ")");
        return nullptr;
    }
    static Library l;
#define PG_SDL_FIND(name)                                                                   \
    l.name = reinterpret_cast<decltype(l.name)>(dlsym(h, #name));                           \
    if (!l.name) {                                                                          \
        log::warn(std::string("no text, window or sound: ") + kSoname + " has no " #name); \
        return nullptr;                                                                     \
    }
    PG_SDL_FUNCTIONS(PG_SDL_FIND)
#undef PG_SDL_FIND
    // Never closed: fonts, surfaces and SDL's own threads may outlive any point it could close at.
    return &l;
}

}  // namespace

const Library* library() {
    static const Library* lib = open();
    return lib;
}

}  // namespace pg::sdl
