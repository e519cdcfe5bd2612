/*
 * Maps 1-based level numbers onto a zero-based table, checking the range before indexing.
 */
#include "game/levels.hpp"

namespace cupidcam {

std::string levelName(int level) {
    static const char* const kNames[kLevelCount] = {"Dance Practice", "Office", "Parking Lot", "Bedroom"};
    return level >= 1 && level <= kLevelCount ? kNames[level - 1] : "";
}

}  // namespace cupidcam
