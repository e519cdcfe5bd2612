#pragma once
// Level 3: the rules of every level on its own art. Winning it raises `shownext`, which the
// tutorial reads to offer its Skip button; a fresh load of the module starts it at 0, and the
// tutorial comes only before level 1 of a fresh load, so the tutorial always reads 0.
#include "top/generic_level.hpp"

namespace roguebeau {

class Level3 : public GenericLevel {
public:
    static constexpr const char* kClassName = "src.bottom.levels.Level3";
    static inline int shownext = 0;

    Level3() : GenericLevel("Level3", 3) {}

    static int returnshownext() {
        shownext = 2;
        return shownext;
    }

protected:
    void onLevelWon() override { returnshownext(); }
};

}  // namespace roguebeau
