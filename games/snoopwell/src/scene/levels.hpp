#pragma once
// The four camera scenes: where each stands on the game clip, its animation, its length and
// the frames that arm the camera again, and what wins it.
#include <array>
#include <optional>
#include <string>

namespace snoopwell {

struct LevelInfo {
    int level;
    const char* name;            // "Football", ...
    int caseNumber;              // 1 or 2
    const char* animation;       // the scene animation's linkage name
    int lastFrame;               // the animation's last frame: the scene's time limit
    std::array<int, 4> rearm;    // frames that arm the camera again
    int goodToWin;               // good photos the level needs
};

inline constexpr std::array<LevelInfo, 4> kLevels = {{
    {1, "Football", 1, "anim_191", 880, {166, 529, 691, 846}, 2},
    {2, "Walk", 1, "bg2_beach_animation_395", 700, {205, 472, 576, 678}, 4},
    {3, "Club", 2, "Bg3_level3_470", 550, {88, 237, 394, 465}, 2},
    {4, "Classroom", 2, "Bg4_level4animation_544", 1003, {121, 343, 671, 760}, 4},
}};

inline bool validLevel(int level) { return level >= 1 && level <= int(kLevels.size()); }
// The level's row; nothing for a level outside 1 to 4.
std::optional<LevelInfo> levelInfo(int level);

// "Level_<level>", the scene's music.
std::string levelMusic(int level);
// "Case <c> <name>", as the scene's analytics texts name it.
std::string caseAndName(const LevelInfo& info);

}  // namespace snoopwell
