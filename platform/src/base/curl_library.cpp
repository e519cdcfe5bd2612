/*
 * Looks up libcurl's functions by name at run time and hands callers a table of pointers to them,
 * so that curl is reached through library() and not through linked symbols.
 */
#include "base/curl_library.hpp"

#include "base/library_opener.hpp"

namespace pg::curl {
namespace {

const Library* open() {
    LibraryOpener lib(kSoname, "no network");
    if (!lib.loaded()) return nullptr;
    // Static, so the pointer returned below stays valid after this function ends.
    static Library l;
    lib.find("curl_global_init", l.global_init);
    lib.find("curl_global_cleanup", l.global_cleanup);
    lib.find("curl_easy_init", l.easy_init);
    lib.find("curl_easy_cleanup", l.easy_cleanup);
    lib.find("curl_easy_setopt", l.easy_setopt);
    lib.find("curl_easy_getinfo", l.easy_getinfo);
    lib.find("curl_easy_strerror", l.easy_strerror);
    lib.find("curl_multi_init", l.multi_init);
    lib.find("curl_multi_cleanup", l.multi_cleanup);
    lib.find("curl_multi_add_handle", l.multi_add_handle);
    lib.find("curl_multi_remove_handle", l.multi_remove_handle);
    lib.find("curl_multi_perform", l.multi_perform);
    lib.find("curl_multi_poll", l.multi_poll);
    lib.find("curl_multi_wakeup", l.multi_wakeup);
    lib.find("curl_multi_info_read", l.multi_info_read);
    lib.find("curl_multi_strerror", l.multi_strerror);
    return lib.complete() ? &l : nullptr;
}

}  // namespace

const Library* library() {
    // Initialised once even when several threads make the first call together; a null result is
    // kept too, so a failed open is not tried again.
    static const Library* lib = open();
    return lib;
}

}  // namespace pg::curl
