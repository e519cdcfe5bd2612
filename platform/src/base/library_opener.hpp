#pragma once
// Opening a shared library that is not linked, and finding the functions a user of it calls.
#include <dlfcn.h>

#include <string>

namespace pg {

// How these libraries are opened, here and by the preloader: local, so that their symbols stay
// out of the program's own lookups, and lazy, so that of the thousands of functions they call
// among themselves only those a run reaches are bound (eager binding costs a quarter of the
// load). A function that were missing would end the program at its first call instead of at the
// load; the libraries come from one system together, and each user looks up the functions it
// calls.
inline constexpr int kLibraryOpenMode = RTLD_LAZY | RTLD_LOCAL;

// Opens a library by soname; what a run goes without when it cannot ("no network") leads the
// one warning that says why: the library could not be loaded, or it lacks a function.
class LibraryOpener {
public:
    LibraryOpener(const char* soname, const char* without);

    bool loaded() const { return handle_ != nullptr; }

    template <typename F>
    void find(const char* name, F*& out) {
        out = reinterpret_cast<F*>(dlsym(handle_, name));
        if (!out && missing_.empty()) missing_ = name;
    }

    // True when every function looked for was found; otherwise warns which one was not. The
    // library is never closed: handles and its own threads may outlive any point it could close at.
    bool complete() const;

private:
    const char* soname_;
    const char* without_;
    void* handle_;
    std::string missing_;
};

}  // namespace pg
