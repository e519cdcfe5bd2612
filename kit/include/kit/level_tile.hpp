#pragma once
// A tile of the kit level select: its level's number and the kit star rating of the level's high
// score against its target, both taken afresh from the game's store every time the tile joins the
// stage. The level select decides its frame (1 open, 2 locked), opacity and click; a click calls
// the document's levelSelectBtnHandler with the tile's level.
//
// Art parts on both frames: id_txt, btn, starClip (7 frames); game Meetmuse's tile also carries
// the lock mark levelLock1, which no code drives.
#include <memory>

#include "pg/display/clip.hpp"

namespace kit {

class LevelData : public pg::Clip {
public:
    // framesStop: both frames stop by script (game Meetmuse's copy); otherwise the tile stays on
    // whatever frame the level select chose.
    LevelData(const char* symbol, bool framesStop);

    // The number after the first underscore of the instance name ("level_3" gives 3); 0 when
    // the name holds none.
    int levelNum() const { return levelNum_; }
    int starsAchieved() const { return starsAchieved_; }

    void onClick(pg::Event& e);

private:
    void setUp();

    int levelNum_ = 0;
    int starsAchieved_ = 0;
};

class LevelData_CC7 : public LevelData {
public:
    static constexpr const char* kSymbol = "LevelData_CC7";
    LevelData_CC7() : LevelData(kSymbol, false) {}
};

class LevelData_MT8 : public LevelData {
public:
    static constexpr const char* kSymbol = "LevelData_MT8";
    LevelData_MT8() : LevelData(kSymbol, true) {}
};

}  // namespace kit
