#pragma once
// A monitor that probes a web address and reports whether it is reachable.
//
// A probe is a GET with a 5 s limit; any HTTP reply, whatever its status, counts as reachable
// (so does a reply cut off for being too large); no reply, a refused connection or a timeout
// count as unreachable. After each probe whose result differs from the one before (the first
// result always counts) the monitor sends events::status with text "Service.available" or
// "Service.unavailable".
//
// A running monitor keeps itself alive and belongs to the domain that started it: stop() or
// tearing that domain down ends it, and no probe or event follows. While running, the
// application's network-change event makes it probe again at once.
#include <cstdint>
#include <memory>
#include <string>

#include "pg/display/event.hpp"
#include "pg/display/runtime.hpp"
#include "pg/services/fetch.hpp"

namespace pg {

class ConnectivityMonitor : public Emitter {
public:
    static constexpr long probeTimeoutMs = 5000;

    // An interval of 0 (or less) probes only on start() and on a network change.
    explicit ConnectivityMonitor(std::string probeUrl, double intervalMs = 0);
    ~ConnectivityMonitor() override;

    // Probes now, then every interval after each result. Calling it again while running probes
    // again at once.
    void start();
    void stop();
    bool running() const { return running_; }
    // False until a probe succeeded; afterwards the last probe's result.
    bool available() const { return available_; }

private:
    void probe();
    void onReply(Event& e);
    void onFailure(Event& e);
    void settle(bool reachable);
    void dropProbe();

    std::string url_;
    double intervalMs_;
    bool running_ = false;
    bool available_ = false;
    bool reported_ = false;
    std::shared_ptr<Fetch> probe_;
    Runtime::TaskId next_ = 0;
    DomainRef domain_;
    std::uint64_t ownId_ = 0;
    std::shared_ptr<Emitter> self_;
};

}  // namespace pg
