/*
 * Reads a tile's case number from its instance name when it joins the stage and, on a tap, starts
 * that case at its first level.
 */
#include "select/level_data.hpp"

#include <charconv>

#include "kit/host_link.hpp"
#include "root/document_class.hpp"

namespace snoopwell {

LevelData::LevelData() : pg::Clip(kSymbol) {
    onFrame(1, [this] { stop(); });
    onFrame(3, [this] { stop(); });
    listen(pg::events::joinedStage, pg::Handler(this, &LevelData::setUp));
}

SolvedStamp::SolvedStamp() : pg::Clip(kSymbol) { onFrame(LevelData::kStampStill, [this] { stop(); }); }

void LevelData::setUp() {
    const std::string& n = name();
    auto at = n.rfind('_');
    int number = 0;
    // Without an underscore, or with no digits after it, number stays 0.
    if (at != std::string::npos) std::from_chars(n.data() + at + 1, n.data() + n.size(), number);
    levelNum = number;
    if (auto picture = get<pg::Clip>("levelScreen")) picture->showFrame("LEVEL" + std::to_string(levelNum));
}

void LevelData::onClick(pg::Event&) {
    kit::host_link::logEvent("SW - Start Case " + std::to_string(levelNum));
    // Case 1 covers levels 1 and 2, so case 2 begins at level 3.
    int level = levelNum == 2 ? 3 : levelNum;
    if (auto* root = DocumentClass::rootOf(*this)) root->levelSelectBtnHandler(level);
}

}  // namespace snoopwell
