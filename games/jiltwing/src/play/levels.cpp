/*
 * Keeps the rules of the levels in one table, indexed by level less one: level 3 reads the row of
 * 120 seconds.
 */
#include "play/levels.hpp"

namespace jiltwing {

const LevelRules& levelRules(int level) {
    static const LevelRules rules[kLevelCount] = {
        {90, {{7, 4}}, 1, true},
        {100, {{7, 3}, {9, 4}}, 2, false},
        {120, {{7, 4}, {6, 3}, {8, 4}}, 2, false},
        {180, {{7, 3}, {8, 5}, {6, 3}, {8, 3}, {7, 2}}, 2, true},
    };
    return rules[level >= 1 && level <= kLevelCount ? level - 1 : 0];
}

}  // namespace jiltwing
