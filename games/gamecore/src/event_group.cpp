/*
 * Applies one handler to a list of event types; dropping a group needs the same types and handler
 * that registered it.
 */
#include "gamecore/event_group.hpp"

namespace gamecore {

void listenEach(pg::Emitter& on, std::span<const std::string_view> types, const pg::Handler& handler) {
    for (auto type : types) on.listen(type, handler);
}

void unlistenEach(pg::Emitter& on, std::span<const std::string_view> types, const pg::Handler& handler) {
    for (auto type : types) on.unlisten(type, handler);
}

}  // namespace gamecore
