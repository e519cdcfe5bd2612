#pragma once
// Values passed from screen to screen. They live as long as one load of the module.
#include <cstdint>
#include <string>

namespace smoochquest {

class GameVariables {
public:
    static inline std::uint32_t currentLevel = 1;
    static inline std::string loseCause;

    // Draws a pattern index from 1 to 6, never the one drawn last.
    static std::uint32_t currentObstaclePattern();

private:
    static inline std::uint32_t _currentObstaclePattern = 0;
};

}  // namespace smoochquest
