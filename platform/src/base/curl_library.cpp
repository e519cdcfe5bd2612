#include "base/curl_library.hpp"

#include <dlfcn.h>

#include <string>

#include "base/preload.hpp"
#include "pg/base/log.hpp"

namespace pg::curl {
namespace {

template <typename F>
void find(void* lib, const char* name, F*& out, std::string& missing) {
    out = reinterpret_cast<F*>(dlsym(lib, name));
    if (!out && missing.empty()) missing = name;
}

const Library* open() {
    void* lib = dlopen(kSoname, kLibraryOpenMode);
    if (!lib) {
        const char* why = dlerror();
        log::warn(std::string("no network: ") + kSoname + " could not be loaded (" + (why ? why : "unknown") + ")");
        return nullptr;
    }
    static Library l;
    std::string missing;
    find(lib, "curl_global_init", l.global_init, missing);
    find(lib, "curl_global_cleanup", l.global_cleanup, missing);
    find(lib, "curl_easy_init", l.easy_init, missing);
    find(lib, "curl_easy_cleanup", l.easy_cleanup, missing);
    find(lib, "curl_easy_setopt", l.easy_setopt, missing);
    find(lib, "curl_easy_getinfo", l.easy_getinfo, missing);
    find(lib, "curl_easy_strerror", l.easy_strerror, missing);
    find(lib, "curl_multi_init", l.multi_init, missing);
    find(lib, "curl_multi_cleanup", l.multi_cleanup, missing);
    find(lib, "curl_multi_add_handle", l.multi_add_handle, missing);
    find(lib, "curl_multi_remove_handle", l.multi_remove_handle, missing);
    find(lib, "curl_multi_perform", l.multi_perform, missing);
    find(lib, "curl_multi_poll", l.multi_poll, missing);
    find(lib, "curl_multi_wakeup", l.multi_wakeup, missing);
    find(lib, "curl_multi_info_read", l.multi_info_read, missing);
    find(lib, "curl_multi_strerror", l.multi_strerror, missing);
    if (!missing.empty()) {
        log::warn(std::string("no network: ") + kSoname + " has no " + missing);
        return nullptr;
    }
    // Never closed: the handles and curl's own threads may outlive any point it could close at.
    return &l;
}

}  // namespace

const Library* library() {
    static const Library* lib = open();
    return lib;
}

}  // namespace pg::curl
