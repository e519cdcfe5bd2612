#pragma once
#include <string_view>

namespace jiltwing {

// Switches the music: every sound of the game stops, then the named one plays looping.
void playMusic(std::string_view linkName);

}  // namespace jiltwing
