#pragma once
// Level 2: the rules of every level on its own art, with the countdown of level 2.
#include "top/generic_level.hpp"

namespace roguebeau {

class Level2 : public GenericLevel {
public:
    static constexpr const char* kClassName = "src.bottom.levels.Level2";
    Level2() : GenericLevel("Level2", 2) {}
};

}  // namespace roguebeau
