/*
 * Points the connectivity probe at a loopback server, then drives network changes and judges the
 * monitors by two counts: what the domain owns and what the server received. The probe object must
 * outlive the check, which leaves an unreachable address in the settings for its destructor to
 * reset.
 */
#include "network_watch.hpp"

#include <gtest/gtest.h>

#include <cstddef>

#include "pg/display/domain.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/settings.hpp"

namespace pgtest {

ReachableProbe::ReachableProbe() {
    server_.reply("/probe", {200, "ok"});
    pg::Settings::instance().set(pg::setting::probeUrl, server_.url("/probe"));
}

ReachableProbe::~ReachableProbe() { pg::Settings::instance().reset(); }

void expectEachNetworkChangeReplacesTheMonitor(Harness& h, ReachableProbe& probe, const bool& available) {
    auto& server = probe.server();
    auto& domain = pg::Domain::host();
    // Taken with a monitor already running, so a finished replacement brings the count back to
    // exactly this.
    const std::size_t owned = domain.ownedCount();
    for (int i = 0; i < 4; ++i) {
        const std::size_t before = server.requests().size();
        pg::App::get().networkChanged();
        ASSERT_TRUE(h.waitFor([&] { return server.requests().size() > before; }));
        ASSERT_TRUE(h.waitFor([&] { return domain.ownedCount() == owned; })) << "an old monitor still runs";
    }
    // Only the newest monitor probes: a change now sends a single probe.
    const std::size_t before = server.requests().size();
    pg::App::get().networkChanged();
    ASSERT_TRUE(h.waitFor([&] { return domain.ownedCount() == owned && server.requests().size() > before; }));
    // Settling first makes the exact count meaningful: from 5 requests, a second probing monitor
    // would give 7, not 6.
    ASSERT_TRUE(h.settleNetwork());   // nothing more can arrive
    EXPECT_EQ(server.requests().size(), before + 1);
    EXPECT_TRUE(available);

    pg::Settings::instance().set(pg::setting::probeUrl, "http://127.0.0.1:1/probe");
    pg::App::get().networkChanged();
    // The flag is held by reference, so each poll reads its current value.
    EXPECT_TRUE(h.waitFor([&] { return !available; }));
}

}  // namespace pgtest
