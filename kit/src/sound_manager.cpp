/*
 * Keeps the list of playing sounds for the whole game behind one shared manager. A sound is found
 * by its link name, which playSound lets into the list only once; starting adds it, stopping
 * through the manager takes it off, and muting goes through all that are listed.
 */
#include "kit/sound_manager.hpp"

#include "pg/base/log.hpp"

namespace kit {

// Being defined in this source file, the tag keeps code elsewhere from building a second manager,
// while make_unique can still call the constructor.
struct SingletonForcing {};

SoundManager::SoundManager(const SingletonForcing&) {}

SoundManager& SoundManager::callBack() {
    if (!sm) sm = std::make_unique<SoundManager>(SingletonForcing{});
    return *sm;
}

void SoundManager::trace(const std::string& text) {
    if (options_.traces) pg::log::debug(text);
}

std::shared_ptr<CustomSound> SoundManager::make(std::string_view linkName) const {
    auto sound = pg::Sound::byName(linkName);
    if (!sound) {
        pg::log::warn("no library sound named \"" + std::string(linkName) + "\"");
        return nullptr;
    }
    if (options_.fading) return std::make_shared<FadingSound>(std::move(sound));
    return std::make_shared<CustomSound>(std::move(sound));
}

bool SoundManager::checkForRepitation(const CustomSound& s) const {
    for (auto it = inGameSound_.rbegin(); it != inGameSound_.rend(); ++it)
        if ((*it)->linkName() == s.linkName()) return true;
    return false;
}

void SoundManager::playSound(std::string_view linkName, bool loop) {
    auto sound = make(linkName);
    // A name already listed is ignored, so a second call neither restarts the sound nor changes
    // its loop setting.
    if (!sound || checkForRepitation(*sound)) return;
    sound->loopStatus(loop);
    inGameSound_.push_back(sound);
    trace("instance = " + sound->linkName());
    sound->playSound();
}

void SoundManager::removeSound(std::string_view linkName) {
    // Made only to compare link names; a name the library lacks therefore removes nothing.
    auto sound = make(linkName);
    if (!sound) return;
    trace("instance = " + sound->linkName());
    removeFromArray(*sound);
}

void SoundManager::removeFromArray(const CustomSound& cs) {
    // cs may be a listed sound itself (a one-shot that ended): copy what is compared.
    const std::string name = cs.linkName();
    // Walking from the end keeps the remaining indexes valid after an erase.
    for (std::size_t i = inGameSound_.size(); i-- > 0;) {
        if (inGameSound_[i]->linkName() != name) continue;
        auto sound = inGameSound_[i];
        inGameSound_.erase(inGameSound_.begin() + std::ptrdiff_t(i));
        sound->stopSound();
        trace("matched");
    }
    std::string list;
    for (auto& s : inGameSound_) list += (list.empty() ? "" : ",") + s->linkName();
    trace("array after sound removal called = " + list);
}

void SoundManager::playMusic(std::string_view linkName) {
    removeAllSounds();
    playSound(linkName, true);
}

void SoundManager::removeAllSounds() {
    // The list is emptied before anything is stopped, so that a stop which calls back into the
    // manager cannot disturb this loop.
    auto sounds = std::move(inGameSound_);
    inGameSound_.clear();
    for (auto& s : sounds) {
        trace("Removed All Sounds " + s->linkName());
        s->stopSound();
    }
}

void SoundManager::muteAllMusic() {
    muteStatus = true;
    auto sounds = inGameSound_;
    for (auto& s : sounds) s->muteMusic();
}

void SoundManager::unMuteAllMusic() {
    muteStatus = false;
    auto sounds = inGameSound_;
    for (auto& s : sounds) s->unMuteMusic();
}

}  // namespace kit
