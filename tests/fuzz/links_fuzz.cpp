// Any bytes as an address to open: the opener (stubbed, so nothing is ever opened) only ever gets
// an http or https address, or one of the store scheme when that is allowed; nothing that runs
// code or reaches local files gets through, however it is spelled.
#include <cctype>

#include "fuzz_support.hpp"
#include "pg/base/url.hpp"

namespace {
std::string got;

bool acceptable(const std::string& address, bool storeAllowed) {
    if (pg::url::isHttp(address)) return true;
    return storeAllowed && pg::url::scheme(address) == "market" && address.size() > 7;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pgfuzz::setUp();
    pg::Browser::setOpener([](const std::string& address) {
        got = address;
        return true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view address = pgfuzz::text(data, size);
    for (bool storeAllowed : {false, true}) {
        got.clear();
        bool opened = storeAllowed ? pg::Browser::open(address, {"market", "javascript", "file"}) : pg::Browser::open(address);
        if (opened != !got.empty()) __builtin_trap();
        if (opened && (got != address || !acceptable(got, storeAllowed))) __builtin_trap();
    }
    pg::Browser::clearOpened();
    pg::log::clearRecent();
    return 0;
}
