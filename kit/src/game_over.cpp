/*
 * Runs the end screen of a game: init() picks the losing face on frame 2 or the winning face on
 * frame 3, and that frame's script wires its buttons. Every wired button leads to
 * levelBtnListener(), which tells them apart by clicked name and either opens a link or calls the
 * game document. The skip flag, win flag and level number set by init() are read by the later
 * steps, so init() must come before the faces are shown.
 */
#include "kit/game_over.hpp"

#include <utility>

#include "kit/game_obj.hpp"
#include "kit/level_progress.hpp"
#include "kit/panel_game_over.hpp"
#include "kit/screen_parts.hpp"
#include "kit/screen_protocol.hpp"
#include "pg/base/log.hpp"

namespace kit {

GameOver::GameOver(const Copy& copy) : pg::Clip(copy.symbol), copy_(copy) {
    for (int f = 1; f <= 3; ++f) onFrame(f, [this] { stop(); });
}

bool GameOver::isGameComplete(std::string_view gType) {
    return gType == "gamecomplete" || gType == "gameComplete" || gType == "GameComplete";
}

void GameOver::init(const std::string& gType, bool val, std::int32_t lvl) {
    if (copy_.freshThumbnailHolder)
        if (auto holder = part<pg::Container>(*this, "thumbnail_load_clip")) holder->addChild(std::make_shared<pg::Clip>());
    levelNum_ = lvl;
    skipStatus_ = val;
    winStatus_ = isGameComplete(gType);
    // The faces wire themselves when shown, so their scripts go in before the jump.
    onFrame(2, [this] { frame2Script(); });
    onFrame(3, [this] { frame3Script(); });
    showFrame(winStatus_ ? 3 : 2);
}

// With the skip flag set, the nested clip stands on its frame 1 and btn_nextLevel is wired as
// well; otherwise it stands on frame 2 and only btn_tryAgain reacts.
void GameOver::frame2Script() {
    stop();
    showPartFrame(*this, "mc_playAgainAll", skipStatus_ ? 1 : 2);
    pg::Handler click(this, &GameOver::levelBtnListener);
    wire(*this, "mc_playAgainAll.btn_tryAgain", click);
    if (skipStatus_) wire(*this, "mc_playAgainAll.btn_nextLevel", click);
    wireLinks("lose_thumb");
}

void GameOver::frame3Script() {
    stop();
    wire(*this, "btn_playAgain", pg::Handler(this, &GameOver::levelBtnListener));
    wireLinks("win_thumb");
}

// Both faces share this wiring and differ only in the prefix: "lose_thumb" reaches lose_thumb1 to
// lose_thumb3. These names must match the table in levelBtnListener().
void GameOver::wireLinks(const char* thumbPrefix) {
    pg::Handler click(this, &GameOver::levelBtnListener);
    for (int i = 1; i <= 3; ++i) wire(*this, thumbPrefix + std::to_string(i), click);
    wire(*this, "lvx_logo", click);
}

void GameOver::levelBtnListener(pg::Event& e) {
    const std::string name = clickedName(e);
    const std::pair<const char*, const std::string*> thumbs[] = {
        {"lose_thumb1", &GameObj::_loseThumbClick1}, {"lose_thumb2", &GameObj::_loseThumbClick2},
        {"lose_thumb3", &GameObj::_loseThumbClick3}, {"win_thumb1", &GameObj::_winThumbClick1},
        {"win_thumb2", &GameObj::_winThumbClick2},   {"win_thumb3", &GameObj::_winThumbClick3},
    };
    // Thumbnail links are handled before the document is looked up, so they open even when the
    // screen stands on no game document.
    for (auto& [thumb, link] : thumbs)
        if (name == thumb) return openLink(*link);

    KitDocument* doc = KitDocument::of(*this);
    if (!doc) return pg::log::warn("a game-over screen stands on no game document");
    if (name == "btn_tryAgain") {
        // Trying again passes false, while playing again from the winning face passes true.
        doc->lvxGameOver(false);
    } else if (name == "btn_playAgain") {
        doc->lvxGameOver(true);
    } else if (name == "btn_nextLevel") {
        if (copy_.opensNextLevel) openNextLevel();
        doc->lvxSkipLevel();
    } else if (name == "lvx_logo") {
        doc->callLumivox();
    }
}

void GameOver::openNextLevel() {
    // Levels count from 1 and the array from 0: after level 3, next is 4 and entry 3 becomes true.
    // Past the last level nothing is set, but the flush below still runs.
    int next = levelNum_ + 1;
    if (hasLevel(GameObj::_levelCompleted, next) && !levelTrue(GameObj::_levelCompleted, next))
        GameObj::_levelCompleted.setAt(std::size_t(next - 1), true);
    if (KitDocument* doc = KitDocument::of(*this)) doc->flushSharedObjectData();
}

void LVXGameOver_CC7::checkDomainStatus() { GameObj::externalLinkRef = externalLinkMode(*this); }

}  // namespace kit
