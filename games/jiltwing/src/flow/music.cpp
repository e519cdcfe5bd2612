/*
 * Swaps the music; removing the sounds after playSound would silence the new track too.
 */
#include "flow/music.hpp"

#include "kit/sound_manager.hpp"

namespace jiltwing {

void playMusic(std::string_view linkName) {
    auto& sounds = kit::SoundManager::callBack();
    sounds.removeAllSounds();
    sounds.playSound(linkName, true);
}

}  // namespace jiltwing
