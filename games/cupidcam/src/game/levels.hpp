#pragma once
// The four locations of the game, by level number.
#include <string>

namespace cupidcam {

inline constexpr int kLevelCount = 4;

// "Dance Practice", "Office", "Parking Lot" and "Bedroom" for levels 1 to 4; "" for any other.
std::string levelName(int level);

}  // namespace cupidcam
