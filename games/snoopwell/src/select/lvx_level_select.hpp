#pragma once
// The case select: one tile per case, each open or locked, solved or not; a solved case shows
// its stamp animated the first time and still afterwards. A tap on an open tile starts its case.
#include "pg/display/clip.hpp"

namespace snoopwell {

class LVXLevelSelect : public pg::Clip {
public:
    static constexpr const char* kSymbol = "LVXLevelSelect";
    static constexpr int kTiles = 2;
    LVXLevelSelect();

private:
    void build();
};

}  // namespace snoopwell
