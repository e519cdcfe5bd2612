#pragma once
// The character clips of level 2, the park. They open and close the boyfriend's watching
// windows, set the chain's task flags at its wait poses, arm and disarm the flirt boy, and (the
// boyfriend clip) bring back the wait pose after a catch.
#include "bottom/characters/character_clip.hpp"

namespace frisktide {

// `boyFriend_mc`: frame 1 "frameboy" stands, with the standing figure as `boy`; frames 2-36
// "angry" catch the pair, with an angry figure as `boy`; frame 36 restores the wait pose.
class New_levels_Level2_new_boymoving_209 : public CharacterClip {
public:
    static constexpr const char* kSymbol = "New_levels_Level2_new_boymoving_209";
    New_levels_Level2_new_boymoving_209();

private:
    void restore();
};

// `girl_mc`, the heroine: idle loop "pivrel", flirt loop, the chain's stretches and two caught
// poses. Her frame 2 closes whatever watching window is open.
class New_levels_Level2_new_girlfriendtask_226 : public CharacterClip {
public:
    static constexpr const char* kSymbol = "New_levels_Level2_new_girlfriendtask_226";
    New_levels_Level2_new_girlfriendtask_226();
};

// `girlFriend_mc`, the task clip: the boyfriend busy with the chain's tasks, with the task
// figure as `boy`.
class New_levels_Level2_new_girlfriendtask_boy_nw_271 : public CharacterClip {
public:
    static constexpr const char* kSymbol = "New_levels_Level2_new_girlfriendtask_boy_nw_271";
    New_levels_Level2_new_girlfriendtask_boy_nw_271();
};

// The standing figure, `boy` of the boyfriend clip: once played from frame 2 it cycles through
// two watching windows in 428 frames.
class New_levels_Level2_new_standingboyscardcopy_210 : public CharacterClip {
public:
    static constexpr const char* kSymbol = "New_levels_Level2_new_standingboyscardcopy_210";
    New_levels_Level2_new_standingboyscardcopy_210();
};

// The task figure, `boy` of the task clip: one watching window in 273 frames.
class New_levels_Level2_new_standingboyscardtask1copy_288 : public CharacterClip {
public:
    static constexpr const char* kSymbol = "New_levels_Level2_new_standingboyscardtask1copy_288";
    New_levels_Level2_new_standingboyscardtask1copy_288();
};

// `flirtBoy_mc`: idle loop, flirt loop (his eyes restart at their frame 110 on every pass) and
// the caught pose.
class New_levels_bodygrd01_318 : public CharacterClip {
public:
    static constexpr const char* kSymbol = "New_levels_bodygrd01_318";
    New_levels_bodygrd01_318();
};

}  // namespace frisktide
