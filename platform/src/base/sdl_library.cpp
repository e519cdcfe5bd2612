/*
 * Fills one table of SDL function pointers by name and hands out its address.
 */
#include "base/sdl_library.hpp"

#include "base/library_opener.hpp"

namespace pg::sdl {
namespace {

const Library* open() {
    LibraryOpener lib(kSoname, "no text, window or sound");
    if (!lib.loaded()) return nullptr;
    static Library l;
#define PG_SDL_FIND(name) lib.find(#name, l.name);
    PG_SDL_FUNCTIONS(PG_SDL_FIND)
#undef PG_SDL_FIND
    return lib.complete() ? &l : nullptr;
}

}  // namespace

const Library* library() {
    // A null result is kept too, so a failed open is not tried again.
    static const Library* lib = open();
    return lib;
}

}  // namespace pg::sdl
