/*
 * Attaches and detaches the handlers of a hold as one set, so that no way of ending it is
 * forgotten.
 */
#include "flow/input.hpp"

namespace jiltwing {

namespace {
// Shared by both functions, which keeps the two lists identical.
constexpr std::string_view kReleases[] = {pg::events::release, pg::events::releaseOutside, pg::events::pressCancel,
                                          pg::events::pointerLeave};
}  // namespace

// The release handler can run without a hold, for instance when the pointer merely passes over,
// and has to allow for that.
void listenToHold(pg::Node& n, const pg::Handler& press, const pg::Handler& release) {
    n.listen(pg::events::press, press);
    for (auto type : kReleases) n.listen(type, release);
}

void unlistenHold(pg::Node& n, const pg::Handler& press, const pg::Handler& release) {
    n.unlisten(pg::events::press, press);
    for (auto type : kReleases) n.unlisten(type, release);
}

}  // namespace jiltwing
