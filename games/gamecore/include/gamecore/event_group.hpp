#pragma once
// One handler for a group of events, registered and dropped together (the flow hears a level's
// bubbling events this way and drops them all as soon as one arrives).
#include <span>
#include <string_view>

#include "pg/display/event.hpp"

namespace gamecore {

void listenEach(pg::Emitter& on, std::span<const std::string_view> types, const pg::Handler& handler);
void unlistenEach(pg::Emitter& on, std::span<const std::string_view> types, const pg::Handler& handler);

}  // namespace gamecore
