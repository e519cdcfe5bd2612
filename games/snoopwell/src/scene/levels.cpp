/*
 * Finds a level's record by number, level 1 being entry 0, and builds the names of its music and
 * events.
 */
#include "scene/levels.hpp"

namespace snoopwell {

std::optional<LevelInfo> levelInfo(int level) {
    if (!validLevel(level)) return std::nullopt;
    return kLevels[std::size_t(level - 1)];
}

std::string levelMusic(int level) { return "Level_" + std::to_string(level); }

std::string caseAndName(const LevelInfo& info) {
    return "Case " + std::to_string(info.caseNumber) + " " + info.name;
}

}  // namespace snoopwell
