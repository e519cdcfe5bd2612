#include "pg/services/program_end.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "pg/services/http_client.hpp"
#include "pg/services/mixer.hpp"

// Leak checks run at exit.
#if defined(__SANITIZE_ADDRESS__)
#define PG_LEAK_CHECKED_EXIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PG_LEAK_CHECKED_EXIT 1
#endif
#endif

namespace pg {

void endProgram(int code) {
    // The threads that work for the program end as they would at exit; everything else the
    // process holds goes with it.
    Mixer::instance().closeDevice();
    HttpClient::instance().stop();
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
#ifdef PG_LEAK_CHECKED_EXIT
    std::exit(code);
#else
    _exit(code);
#endif
}

}  // namespace pg
