#pragma once
// The boyfriends of the beach: level 1's, whose watch loop opens and closes his watching windows
// and shows the level's `hintvisible` while he looks, and the tutorial's, who never watches.
#include "bottom/characters/character_clip.hpp"

namespace frisktide {

// Level 1's `beachBoy_mc`. Frames 1-230 are his watch loop: he looks on frames 134-229, and the
// level's `hintvisible` shows exactly then. His sequences after it start at frames 231, 390, 551
// and 712.
class New_levels_Level_2_newboy_111 : public CharacterClip {
public:
    static constexpr const char* kSymbol = "New_levels_Level_2_newboy_111";
    New_levels_Level_2_newboy_111();
};

// The tutorial's `beachBoy_mc`: loops and stops only.
class Tuto_game_Level_2_newboy_392 : public CharacterClip {
public:
    static constexpr const char* kSymbol = "Tuto_game_Level_2_newboy_392";
    Tuto_game_Level_2_newboy_392();
};

}  // namespace frisktide
