/*
 * Drives two boyfriends by frame number: level 1's writes his level's watching flag and hint sign
 * and takes off the hold handlers, while the tutorial's stops and loops without touching a level.
 */
#include "bottom/characters/beach_clips.hpp"

#include "top/play_level.hpp"
#include "top/scene.hpp"

namespace frisktide {

New_levels_Level_2_newboy_111::New_levels_Level_2_newboy_111() : CharacterClip(kSymbol) {
    auto hint = [this](bool shown) {
        if (auto* l = level<MainLevel>(1)) scene::setVisible(*l, "hintvisible", shown);
    };
    auto disarmBoy = [this] {
        if (auto* l = level<PlayLevel>(1)) l->removeMouseDown();
    };
    onFrame(134, [this, hint] {
        setCanKiss(1, false);
        hint(true);
    });
    // The flag and the sign flip back together, and the jump keeps the watch loop from running on
    // into the sequence that starts at 231.
    onFrame(230, [this, hint] {
        setCanKiss(1, true);
        hint(false);
        playFrom(2);
    });
    onFrame(389, [this] { stop(); });
    onFrame(550, [this] { stop(); });
    // The flag closes 15 frames before the stop at 711, and here the sign isn't shown with it.
    onFrame(696, [this] { setCanKiss(1, false); });
    onFrame(711, [this, disarmBoy] {
        disarmBoy();
        stop();
    });
    onFrame(712, [hint, disarmBoy] {
        hint(false);
        disarmBoy();
    });
    // Sent out of his watch loop while looking, he is no longer looking: the sign goes too.
    for (int start : {231, 390, 551}) onFrame(start, [hint] { hint(false); });
}

Tuto_game_Level_2_newboy_392::Tuto_game_Level_2_newboy_392() : CharacterClip(kSymbol) {
    for (int f : {210, 458, 619, 725}) onFrame(f, [this] { stop(); });
    onFrame(259, [this] { playFrom("towardGirl"); });
    onFrame(426, [this] { playFrom("moveMassage"); });
}

}  // namespace frisktide
