#pragma once
// libcurl, opened by the HTTP worker when the first request goes out rather than linked: curl
// brings some thirty libraries with it, and loading and relocating them at start would cost
// every run a third of its time to the first frame, before a single request is made.
#include <curl/curl.h>

namespace pg::curl {

// The soname of every libcurl since 7.16; the headers built against are of the same ABI.
inline constexpr const char* kSoname = "libcurl.so.4";

// The functions the HTTP client calls, by the names of curl's own without their prefix.
struct Library {
    CURLcode (*global_init)(long flags);
    void (*global_cleanup)();
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int* running);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd* extra, unsigned count, int timeoutMs, int* ready);
    CURLMcode (*multi_wakeup)(CURLM*);
    CURLMsg* (*multi_info_read)(CURLM*, int* queued);
    const char* (*multi_strerror)(CURLMcode);
};

// Opened on the first call, from any thread, and kept for the rest of the run. Null when the
// library is missing or lacks one of the functions; a warning says why, once.
const Library* library();

}  // namespace pg::curl
