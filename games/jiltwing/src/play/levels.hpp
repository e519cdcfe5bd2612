#pragma once
// The four levels: clock, couples with their look timing, and how fast a held boy's bar grows.
#include <vector>

namespace jiltwing {

struct CoupleTiming {
    int lookTime;      // the look counter's value at which the girl turns
    int watchLength;   // ticks from her turn until she looks away
};

struct LevelRules {
    int seconds;
    std::vector<CoupleTiming> couples;
    double growth;          // bar growth per held frame
    bool principalWalks;    // levels 1 and 4
};

inline constexpr int kLevelCount = 4;
// Level n (1 to 4); a number outside that range gives level 1's.
const LevelRules& levelRules(int level);

// Bars and meters.
inline constexpr double kCoupleWon = 199;      // a held boy's bar above this wins the couple
inline constexpr double kGeekLimit = 200;      // the geek's bar at this loses the level
inline constexpr double kGeekGlow = 140;       // the geek's bar glows from here
inline constexpr double kLevelWon = 199;       // the girl meter's frame that wins the level
inline constexpr double kStrikeGapMs = 2500;   // strikes by girls at least this far apart
inline constexpr double kHintSeconds = 70;     // seconds left when the hint shows
inline constexpr double kHintBelow = 200;      // ... while couple 1's bar is below this
inline constexpr double kPrincipalEvery = 30;  // ticks between the principal's walks
inline constexpr int kMaxLives = 3;            // lives above this lose the level

}  // namespace jiltwing
