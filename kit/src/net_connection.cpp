/*
 * Tracks whether the network is reachable, as last reported by a connectivity monitor on the probe
 * address.
 */
#include "kit/net_connection.hpp"

#include "pg/services/connectivity.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/settings.hpp"

namespace kit {

NetConnection::~NetConnection() {
    if (monitor_) monitor_->stop();
}

void NetConnection::check() {
    // A repeated check replaces the monitor, so the old one is stopped before its pointer is
    // dropped.
    if (monitor_) monitor_->stop();
    monitor_ = std::make_shared<pg::ConnectivityMonitor>(pg::Settings::instance().get(pg::setting::probeUrl));
    monitor_->listen(pg::events::status, pg::Handler(this, &NetConnection::announceStatus));
    monitor_->start();
}

void NetConnection::announceStatus() { available_ = monitor_ && monitor_->available(); }

}  // namespace kit
