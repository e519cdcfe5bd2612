/*
 * Records a level's result and shows it. init() compares the score with the earlier best, updates
 * the arrays in GameObj, asks the document to save, then fills the stars, texts and buttons;
 * clickHandler() later turns a button's name into a document call. Earlier values come from the
 * saved arrays where progressArray() accepts them, while new ones go to GameObj.
 */
#include "kit/level_win.hpp"

#include <cmath>

#include "kit/game_obj.hpp"
#include "kit/level_progress.hpp"
#include "kit/screen_parts.hpp"
#include "kit/screen_protocol.hpp"
#include "pg/base/log.hpp"

namespace kit {

LevelWin::LevelWin(const Copy& copy) : pg::Clip(copy.symbol), copy_(copy) {
    for (int f = 1; f <= frameCount(); ++f) onFrame(f, [this] { stop(); });
}

void LevelWin::init(double score, int level) {
    KitDocument* doc = KitDocument::of(*this);
    auto store = doc ? doc->sharedObjectData() : nullptr;
    pg::Value scores = progressArray(store.get(), "levelScore", GameObj::_levelScore);
    pg::Value targets = progressArray(store.get(), "bestScore", GameObj::_bestScore);

    // A store writes a non-finite number as null, so such a score is neither kept nor shown; a
    // level without a high score (outside the arrays, or an entry that is no number) shows 0.
    if (!std::isfinite(score)) {
        pg::log::warn("a level-win screen got the score " + pg::formatNumber(score) + ": counted as 0");
        score = 0;
    }
    // Taken before the new score is stored, because the comparison, the old star rating and the
    // high score text below all need the earlier best.
    double best = levelNumber(scores, level);
    if (!std::isfinite(best)) best = 0;
    currentLevelPlayed_ = level;
    double target = levelNumber(targets, level);
    // Only a strictly better score is written, and only if GameObj has an entry for the level.
    if (score > best && hasLevel(GameObj::_levelScore, level)) GameObj::_levelScore.setAt(std::size_t(level - 1), score);
    // Finishing level 3 opens level 4, which is entry 3, hence the index without a subtraction.
    // After the last level there is nothing to open.
    if (level >= 1 && hasLevel(GameObj::_levelCompleted, level + 1) && !levelTrue(GameObj::_levelCompleted, level + 1))
        GameObj::_levelCompleted.setAt(std::size_t(level), true);
    // Must follow both updates above, or the save would miss them.
    if (doc) doc->flushSharedObjectData();
    else pg::log::warn("a level-win screen stands on no game document: nothing saved");

    showPartFrame(*this, "starClip", starRating(score, target, copy_.rule) + 1);
    setPartText(*this, "scoreText", pg::formatNumber(score) + " points");
    if (copy_.ratesOldHighScore) showPartFrame(*this, "bestStarClip", starRating(best, target, copy_.rule) + 1);
    setPartText(*this, "highScoreText", pg::formatNumber(best));
    // A tie with the earlier best also shows the "high" frame, though it stored nothing.
    if (score >= best) showFrame("high");
    else showFrame(copy_.lowerScoreFrame);

    pg::Handler click(this, &LevelWin::clickHandler);
    wire(*this, "btn_playAgain", click);
    wire(*this, "btn_levelSelect", click);
    // The number of targets decides which level is last: with 20 of them, level 20 offers
    // btn_continue and the others btn_nextLevel. The unused button is hidden.
    bool last = currentLevelPlayed_ >= 1 && std::size_t(currentLevelPlayed_) == targets.size();
    const char* shown = last ? "btn_continue" : "btn_nextLevel";
    setPartVisible(*this, shown, true);
    wire(*this, shown, click);
    setPartVisible(*this, last ? "btn_nextLevel" : "btn_continue", false);
}

void LevelWin::clickHandler(pg::Event& e) {
    KitDocument* doc = KitDocument::of(*this);
    if (!doc) return pg::log::warn("a level-win screen stands on no game document");
    std::string name = clickedName(e);
    if (name == "btn_playAgain") doc->lvxGameOver(false);
    else if (name == "btn_nextLevel") doc->lvxSkipLevel();
    else if (name == "btn_continue") doc->callGameWin();
    else if (name == "btn_levelSelect") doc->lvxLevelSelect();
}

}  // namespace kit
