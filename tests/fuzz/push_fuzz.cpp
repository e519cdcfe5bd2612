// Any bytes as what the device hands the host: a push token, a push message and a launch
// payload (from the input's first line, its second line, and the rest), through the host's push
// helper. Whatever comes, the token never reaches the log, and only a web address is opened.
#include "android_pns_helper.hpp"
#include "fuzz_support.hpp"
#include "harness.hpp"
#include "pg/base/url.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/push.hpp"
#include "pg/services/settings.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pgfuzz::setUp();
    auto& settings = pg::Settings::instance();
    settings.set(pg::setting::pushSenderId, "fuzz-sender");
    // The report of a token never leaves the machine (and the proxy stops it besides).
    settings.set(pg::setting::pushRegisterUrl, "http://127.0.0.1:9/register");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [tail, message, launch] = pgfuzz::parts<3>(pgfuzz::text(data, size));
    // A prefix no message of the program holds, so that the token found in the log is a leak.
    const std::string token = "q7Zt" + std::string(tail);
    pgtest::Harness h;
    {
        // Everything the helper starts (its store, the token's report) belongs to this domain,
        // which ends with the input.
        pg::Domain device("device", &pg::Domain::host());
        pg::Domain::Scope inside(device);
        auto& helper = host::AndroidPNSHelper::getInstance();
        helper.initPNS("app", "1.0", "production");
        pg::PushClient::injectToken(token);
        pg::PushClient::injectMessage(message);
        pg::PushClient::injectLaunch(std::string(launch));
        helper.getBadge();
        host::AndroidPNSHelper::reset();
        device.teardown();
    }
    const bool elsewhere = message.find(token) != std::string_view::npos || launch.find(token) != std::string_view::npos;
    if (!elsewhere)
        for (const std::string& line : pg::log::recent())
            if (line.find(token) != std::string::npos) __builtin_trap();
    for (const std::string& address : pg::Browser::opened())
        if (!pg::url::isHttp(address)) __builtin_trap();
    pg::PushClient::get().reset();
    pg::SaveStore::closeAll();
    pg::Browser::clearOpened();
    pg::log::clearRecent();
    return 0;
}
