#pragma once
// A document's watch on the network, for the game's class-wide flag netConnectionAvailable.
// Each check stops the probe before it (which would otherwise go on for as long as the module
// runs) and starts a new one at the settings' probe address; the flag follows what the newest
// probe reports. Dropping the watch stops its probe.
#include <memory>

#include "pg/base/handler.hpp"

namespace pg {
class ConnectivityMonitor;
}

namespace kit {

class NetConnection : public pg::Object {
public:
    explicit NetConnection(bool& available) : available_(available) {}
    ~NetConnection() override;

    void check();
    const std::shared_ptr<pg::ConnectivityMonitor>& monitor() const { return monitor_; }

private:
    void announceStatus();

    bool& available_;
    std::shared_ptr<pg::ConnectivityMonitor> monitor_;
};

}  // namespace kit
