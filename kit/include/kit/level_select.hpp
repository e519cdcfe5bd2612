#pragma once
// The kit's standard level select: one tile per level (level_1, level_2, ...; level_tile.hpp),
// the stars gained against the stars possible (star_txt, e.g. "7.5/12") and the sum of the
// level high scores (totalScore_txt). It sets itself up from the game's store once, the first
// time it joins the stage: the tile of an open level shows frame 1 at full opacity and starts its
// level when clicked; a locked level's tile shows frame 2 at alpha 0.6 and does not answer. An
// open flag without a tile is skipped.
#include "pg/display/clip.hpp"

namespace kit {

class LevelSelect : public pg::Clip {
public:
    // Binds both tile classes in the current domain first, so that the art's tiles are built
    // as tiles.
    explicit LevelSelect(const char* symbol);

    double totalScore() const { return totalScore_; }

private:
    void setUp();

    bool setUp_ = false;
    double totalScore_ = 0;
};

class LVXLevelSelect_CC7 : public LevelSelect {
public:
    LVXLevelSelect_CC7() : LevelSelect("LVXLevelSelect_CC7") {}
};

class LVXLevelSelect_MT8 : public LevelSelect {
public:
    LVXLevelSelect_MT8() : LevelSelect("LVXLevelSelect_MT8") {}
};

}  // namespace kit
