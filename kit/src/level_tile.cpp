/*
 * Sets up one level tile from its own name when it joins the stage, showing the level number and
 * the stars earned. The number parsed there is kept and passed to the game document on a click, so
 * the tile must be named before it joins.
 */
#include "kit/level_tile.hpp"

#include <charconv>
#include <string>

#include "kit/game_obj.hpp"
#include "kit/level_progress.hpp"
#include "kit/screen_parts.hpp"
#include "kit/screen_protocol.hpp"
#include "kit/star_rating.hpp"
#include "pg/base/log.hpp"

namespace kit {
namespace {

// Reads digits after the first underscore: "level_12" gives 12 and "level_3b" gives 3. No
// underscore, no digits or a number too large for int gives 0, which no level uses.
int numberAfterUnderscore(const std::string& name) {
    auto at = name.find('_');
    if (at == std::string::npos) return 0;
    int n = 0;
    const char* first = name.data() + at + 1;
    auto [end, ec] = std::from_chars(first, name.data() + name.size(), n);
    return ec == std::errc() && end != first ? n : 0;
}

}  // namespace

LevelData::LevelData(const char* symbol, bool framesStop) : pg::Clip(symbol) {
    if (framesStop)
        for (int f = 1; f <= frameCount(); ++f) onFrame(f, [this] { stop(); });
    listen(pg::events::joinedStage, pg::Handler(this, &LevelData::setUp));
}

void LevelData::setUp() {
    levelNum_ = numberAfterUnderscore(name());
    setPartText(*this, "id_txt", std::to_string(levelNum_));
    KitDocument* doc = KitDocument::of(*this);
    auto store = doc ? doc->sharedObjectData() : nullptr;
    double target = levelNumber(progressArray(store.get(), "bestScore", GameObj::_bestScore), levelNum_);
    double best = levelNumber(progressArray(store.get(), "levelScore", GameObj::_levelScore), levelNum_);
    starsAchieved_ = starRating(best, target);
    // Frames count from 1, so a rating of 0 shows frame 1 and a rating of 6 shows frame 7.
    showPartFrame(*this, "starClip", starsAchieved_ + 1);
}

void LevelData::onClick(pg::Event&) {
    if (KitDocument* doc = KitDocument::of(*this)) doc->levelSelectBtnHandler(levelNum_);
    else pg::log::warn("a level tile stands on no game document");
}

}  // namespace kit
