#pragma once
// The kit's sound manager as the tests of the games on the kit see it. Header only: the test
// support library itself does not link the kit.
#include "game_log.hpp"
#include "kit/sound_manager.hpp"

namespace pgtest {

// The sounds the manager holds as playing now, by name.
inline Lines soundsPlaying() {
    Lines out;
    for (const auto& s : kit::SoundManager::callBack().inGameSound()) out.push_back(s->linkName());
    return out;
}

// As a fresh load of a game leaves the manager: no sounds, not muted.
inline void freshSounds() {
    kit::SoundManager::callBack().removeAllSounds();
    kit::SoundManager::muteStatus = false;
}

}  // namespace pgtest
