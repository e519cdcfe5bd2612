#pragma once
// The module's sound manager: plays library sounds by linkage name and keeps the list of those it
// started. A sound whose class (linkage name) is already listed is never started a second time;
// muting and unmuting restart every listed sound where it stands. Every module links its own
// copy of the kit, so the manager, its list, its mute flag and its volume are per module.
//
// A name the module's library has no sound for is ignored by every operation (with a warning).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/custom_sound.hpp"

namespace kit {

// Only the manager's own source can make one; callBack is the way to reach it.
struct SingletonForcing;

// How a module's copy differs from the base design; set once by the module's entry.
struct SoundOptions {
    bool traces = true;    // debug traces of starts and removals
    bool fading = false;   // muting fades the sounds instead of restarting them
};

class SoundManager {
public:
    explicit SoundManager(const SingletonForcing& sf);
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The module's manager, made on first use.
    static SoundManager& callBack();
    static void configure(SoundOptions options) { options_ = options; }
    static const SoundOptions& options() { return options_; }

    static inline bool muteStatus = false;   // true while the module's sounds are muted
    static inline SoundVolume soundVolume;   // shared by every sound of the module

    void playSound(std::string_view linkName, bool loop = true);
    void removeSound(std::string_view linkName);
    void removeAllSounds();
    // Switches the music: every sound of the game stops, then the named one plays looping.
    void playMusic(std::string_view linkName);
    void removeFromArray(const CustomSound& cs);
    void muteAllMusic();
    void unMuteAllMusic();

    // The listed sounds, in order of start.
    const std::vector<std::shared_ptr<CustomSound>>& inGameSound() const { return inGameSound_; }

private:
    std::shared_ptr<CustomSound> make(std::string_view linkName) const;
    bool checkForRepitation(const CustomSound& s) const;
    static void trace(const std::string& text);

    static inline std::unique_ptr<SoundManager> sm;
    static inline SoundOptions options_;
    std::vector<std::shared_ptr<CustomSound>> inGameSound_;
};

// Each module's name for its manager.
using SoundManager_Main = SoundManager;
using SoundManager_CC7 = SoundManager;
using SoundManager_MT8 = SoundManager;

}  // namespace kit
