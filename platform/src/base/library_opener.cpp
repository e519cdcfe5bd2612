/*
 * Opens a library by name and warns when that fails or when, in complete(), a function looked up
 * was not found.
 */
#include "base/library_opener.hpp"

#include "pg/base/log.hpp"

namespace pg {

LibraryOpener::LibraryOpener(const char* soname, const char* without)
    : soname_(soname), without_(without), handle_(dlopen(soname, kLibraryOpenMode)) {
    if (handle_) return;
    // dlerror() may return null, which must not reach the string.
    const char* why = dlerror();
    log::warn(std::string(without_) + ": " + soname_ + " could not be loaded (" + (why ? why : "unknown") + ")");
}

bool LibraryOpener::complete() const {
    if (missing_.empty()) return true;
    log::warn(std::string(without_) + ": " + soname_ + " has no " + missing_);
    return false;
}

}  // namespace pg
