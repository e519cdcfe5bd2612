#pragma once
// The fixed rules of the game.
#include <array>
#include <cstdint>
#include <string_view>

namespace smoochquest {

struct GameConstants {
    static constexpr std::array<std::uint32_t, 3> LEVEL_TIME{120, 120, 120};
    static constexpr std::array<std::uint32_t, 3> LEVEL_TARGET{30, 40, 50};

    // States, which are also the frame labels of the couple and onlooker clips.
    static constexpr std::string_view COUPLE_STATE_KISS = "kiss";
    static constexpr std::string_view COUPLE_STATE_IDLE = "idle";
    static constexpr std::string_view OBSTACLE_STATE_IDLE = "idle";
    static constexpr std::string_view OBSTACLE_STATE_ALERT = "alert";
    static constexpr std::string_view OBSTACLE_STATE_LOOK = "look";
    static constexpr std::string_view OBSTACLE_STATE_CATCH = "catch";

    // Lose causes: frame labels of the lose message and the analytics parameter.
    static constexpr std::string_view LOSE_CAUSE_BUSTED = "Out of Life";
    static constexpr std::string_view LOSE_CAUSE_TIME_UP = "Out of time";

    // Seconds. The wait before an alert is drawn from MIN up to, not including, MAX.
    static constexpr std::uint32_t MAX_OBSTACLE_DELAY = 10;
    static constexpr std::uint32_t MIN_OBSTACLE_DELAY = 5;
    static constexpr std::uint32_t OBSTACLE_ALERT_TIME = 2;
    static constexpr std::uint32_t OBSTACLE_LOOK_TIME = 4;
    static constexpr std::uint32_t OBSTACLE_CAUGHT_TIME = 2;
    static constexpr std::uint32_t MAX_LEVELS = 3;

    // Entry k is the onlooker (1 to 3) who takes turn k of a play.
    using Pattern = std::array<std::uint32_t, 18>;
    static constexpr Pattern OBSTACLE_PATTERN_0{1, 2, 3, 1, 2, 2, 3, 2, 1, 1, 2, 3, 1, 2, 1, 2, 1, 1};
    static constexpr Pattern OBSTACLE_PATTERN_1{2, 1, 1, 3, 2, 1, 1, 3, 2, 1, 2, 3, 2, 1, 2, 1, 2, 2};
    static constexpr Pattern OBSTACLE_PATTERN_2{2, 2, 1, 3, 1, 1, 2, 2, 1, 2, 2, 3, 1, 2, 1, 2, 1, 1};
    static constexpr Pattern OBSTACLE_PATTERN_3{1, 3, 1, 2, 1, 2, 3, 1, 2, 2, 1, 3, 1, 2, 1, 2, 2, 1};
    static constexpr Pattern OBSTACLE_PATTERN_4{1, 1, 3, 1, 2, 2, 1, 1, 3, 2, 1, 1, 3, 2, 1, 2, 2, 1};
    static constexpr Pattern OBSTACLE_PATTERN_5{2, 1, 3, 2, 1, 2, 3, 2, 2, 1, 1, 2, 3, 2, 1, 2, 1, 1};
    static constexpr Pattern OBSTACLE_PATTERN_6{1, 2, 1, 3, 2, 1, 1, 3, 2, 2, 1, 1, 3, 2, 1, 1, 2, 2};
    // Pattern 0 is never drawn.
    static constexpr std::array<Pattern, 7> OBSTACLE_PATTERNS{OBSTACLE_PATTERN_0, OBSTACLE_PATTERN_1, OBSTACLE_PATTERN_2,
                                                              OBSTACLE_PATTERN_3, OBSTACLE_PATTERN_4, OBSTACLE_PATTERN_5,
                                                              OBSTACLE_PATTERN_6};
};

}  // namespace smoochquest
