/*
 * Draws by rejection: 0 and the index drawn last are thrown back, so a 3 following a 3 is drawn
 * again until another comes.
 */
#include "rules/game_variables.hpp"

#include <cmath>

#include "pg/display/domain.hpp"
#include "rules/game_constants.hpp"

namespace smoochquest {

std::uint32_t GameVariables::currentObstaclePattern() {
    const double count = double(GameConstants::OBSTACLE_PATTERNS.size());
    std::uint32_t n = 0;
    while (n == 0 || n == _currentObstaclePattern) n = std::uint32_t(std::floor(pg::Domain::current().random().next() * count));
    _currentObstaclePattern = n;
    return n;
}

}  // namespace smoochquest
