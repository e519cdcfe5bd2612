/*
 * Frame scripts hold each clip on frame 1 and later switch the game clip to an end screen, the win
 * one only while gameState is still "gameWin".
 */
#include "scene/result_clips.hpp"

#include "flow/game_mc.hpp"
#include "root/document_class.hpp"

namespace snoopwell {

WinClip::WinClip() : pg::Clip(kSymbol) {
    onFrame(1, [this] { stop(); });
    onFrame(49, [this] {
        auto game = DocumentClass::gameOf(*this);
        if (game && game->gameState == "gameWin") game->showFrame("levelWin");
    });
}

LoseClip::LoseClip() : pg::Clip(kSymbol) {
    onFrame(1, [this] { stop(); });
    onFrame(45, [this] {
        if (auto game = DocumentClass::gameOf(*this)) game->showFrame("levelloose");
    });
}

}  // namespace snoopwell
