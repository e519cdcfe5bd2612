/*
 * Builds the tiles once, when the clip joins the stage, from two sources. The saved
 * "levelCompleted" array decides which tiles are open; DocumentClass's static arrays decide
 * whether an open one is solved and whether its stamp has already played. Locked tiles get no tap
 * handler, and a tap on an open one goes straight to the tile's own onClick.
 */
#include "select/lvx_level_select.hpp"

#include <algorithm>

#include "kit/game_obj.hpp"
#include "pg/services/save_store.hpp"
#include "root/document_class.hpp"
#include "select/level_data.hpp"

namespace snoopwell {

LVXLevelSelect::LVXLevelSelect() : pg::Clip(kSymbol) {
    onFrame(1, [] { DocumentClass::showAdBanner(); });
    listen(pg::events::joinedStage, pg::Handler(this, &LVXLevelSelect::build));
}

void LVXLevelSelect::build() {
    unlisten(pg::events::joinedStage, pg::Handler(this, &LVXLevelSelect::build));
    auto store = DocumentClass::store();
    if (!store) return;
    store->set("case2solved", DocumentClass::case2solved);
    pg::Value open = store->get("levelCompleted");
    // The loop is bounded by the tiles there are, whatever the stored array holds.
    std::size_t tiles = std::min(open.size(), std::size_t(kTiles));
    for (std::size_t i = 0; i < tiles; ++i) {
        // The saved array counts from 0, while tile names, CaseLockArray and animationArray count
        // cases from 1: entry 0 opens "level_1".
        std::size_t c = i + 1;
        auto tile = get<LevelData>("level_" + std::to_string(c));
        if (!tile) continue;
        tile->setAlpha(1);
        if (open.at(i) != pg::Value(true)) {
            tile->showFrame("LOCK");
            continue;
        }
        tile->showFrame("UNLOCK");
        if (DocumentClass::CaseLockArray.at(c).truthy()) {
            tile->showFrame("case");
            // Looked up only after the switch to "case", the frame that carries the stamp.
            auto stamp = tile->get<pg::Clip>("anim");
            if (!DocumentClass::animationArray.at(c).truthy()) {
                if (stamp) stamp->playFrom(2);
                if (DocumentClass::case1solved) {
                    DocumentClass::animationArray.setAt(1, true);
                    if (auto* root = DocumentClass::rootOf(*this)) root->flushSharedObjectData();
                }
                if (DocumentClass::case2solved) {
                    DocumentClass::animationArray.setAt(2, true);
                    if (auto* root = DocumentClass::rootOf(*this)) root->flushSharedObjectData();
                }
            } else if (stamp) {
                stamp->showFrame(LevelData::kStampStill);
            }
        }
        // Searched after the last frame switch, so the button belongs to the frame that stays.
        if (auto button = tile->get<pg::Node>("btn")) {
            button->setHandCursor(true);
            button->listen(pg::events::tap, pg::Handler(tile.get(), &LevelData::onClick));
        }
    }
}

}  // namespace snoopwell
