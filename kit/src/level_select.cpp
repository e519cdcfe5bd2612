/*
 * Fills the level selection screen when it first joins the stage: it adds up scores and stars,
 * then opens or dims each level tile. Saved arrays are preferred over those in GameObj, as
 * progressArray() decides. Tiles are found by names such as level_7, and a tap on an open one goes
 * to the tile's own handler.
 */
#include "kit/level_select.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "kit/game_obj.hpp"
#include "kit/level_progress.hpp"
#include "kit/level_tile.hpp"
#include "kit/screen_parts.hpp"
#include "kit/screen_protocol.hpp"
#include "kit/star_rating.hpp"
#include "pg/display/domain.hpp"

namespace kit {
namespace {

// Called inside the base class initializer so that both tile classes are defined before the clip
// is built from its symbol.
const char* withTileClasses(const char* symbol) {
    auto& domain = pg::Domain::current();
    domain.defineClass<LevelData_CC7>(LevelData_CC7::kSymbol);
    domain.defineClass<LevelData_MT8>(LevelData_MT8::kSymbol);
    return symbol;
}

}  // namespace

LevelSelect::LevelSelect(const char* symbol) : pg::Clip(withTileClasses(symbol)) {
    listen(pg::events::joinedStage, pg::Handler(this, &LevelSelect::setUp));
}

void LevelSelect::setUp() {
    if (std::exchange(setUp_, true)) return;
    KitDocument* doc = KitDocument::of(*this);
    auto store = doc ? doc->sharedObjectData() : nullptr;
    pg::Value scores = progressArray(store.get(), "levelScore", GameObj::_levelScore);
    pg::Value targets = progressArray(store.get(), "bestScore", GameObj::_bestScore);
    pg::Value open = progressArray(store.get(), "levelCompleted", GameObj::_levelCompleted);

    // Three stars per level: 20 scores make 60 possible.
    double possible = 3.0 * double(scores.size());
    double total = 0, gained = 0;
    for (int level = 1; hasLevel(scores, level); ++level) {
        double s = levelNumber(scores, level);
        if (std::isfinite(s)) total += s;   // an entry that is no number adds nothing
        int h = starRating(s, levelNumber(targets, level));
        // Ratings count half stars, so 5 adds 2.5; a rating below 1 adds nothing.
        if (h >= 1) gained += h / 2.0;
    }
    // Keeps the text from showing more stars than its own maximum.
    gained = std::min(gained, possible);
    totalScore_ = total;
    setPartText(*this, "star_txt", pg::formatNumber(gained) + "/" + pg::formatNumber(possible));
    setPartText(*this, "totalScore_txt", pg::formatNumber(total));

    for (int level = 1; hasLevel(open, level); ++level) {
        auto tile = get<LevelData>("level_" + std::to_string(level));
        // A level without a tile on this screen is skipped, and the loop goes on to later ones.
        if (!tile) continue;
        auto btn = tile->get<pg::Node>("btn");
        // Bound to the tile, not to this screen, since the tile knows its level number.
        pg::Handler click(tile.get(), &LevelData::onClick);
        bool isOpen = levelTrue(open, level);
        tile->showFrame(isOpen ? 1 : 2);
        tile->setAlpha(isOpen ? 1 : 0.6);
        if (!btn) continue;
        btn->setHandCursor(isOpen);
        if (isOpen) btn->listen(pg::events::tap, click);
        else btn->unlisten(pg::events::tap, click);
    }
}

}  // namespace kit
