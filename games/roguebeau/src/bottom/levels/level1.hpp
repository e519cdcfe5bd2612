#pragma once
// Level 1: the rules of every level on its own art, with the countdown of level 1.
#include "top/generic_level.hpp"

namespace roguebeau {

class Level1 : public GenericLevel {
public:
    static constexpr const char* kClassName = "src.bottom.levels.Level1";
    Level1() : GenericLevel("Level1", 1) {}
};

}  // namespace roguebeau
