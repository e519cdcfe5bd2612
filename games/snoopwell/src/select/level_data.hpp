#pragma once
// A case tile of the case select: frames "UNLOCK" (open), "case" (open and solved, with the
// stamp `anim`) and "LOCK"; its case number comes from its instance name ("level_2": case 2).
#include "pg/display/clip.hpp"

namespace pg {
class Event;
}

namespace snoopwell {

class LevelData : public pg::Clip {
public:
    static constexpr const char* kSymbol = "LevelData";
    static constexpr int kStampStill = 31;
    LevelData();

    int levelNum = 0;
    void onClick(pg::Event& e);

private:
    void setUp();
};

}  // namespace snoopwell
