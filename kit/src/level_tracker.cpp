/*
 * Writes each tracked event, with its parameter and type, to the debug log and nowhere else.
 */
#include "kit/level_tracker.hpp"

#include "pg/base/log.hpp"

namespace kit {

void LevelTracker::trackLevel(const std::string& event, const std::string& eventParam, const std::string& type) {
    pg::log::debug("[Lumivox LevelTracker]: event::" + event + " eventParam::" + eventParam + " type::" + type);
}

}  // namespace kit
