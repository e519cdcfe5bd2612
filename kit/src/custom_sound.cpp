#include "kit/custom_sound.hpp"

#include <cmath>
#include <stdexcept>

#include "kit/sound_manager.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/tweens.hpp"

namespace kit {

CustomSound::CustomSound(std::shared_ptr<pg::Sound> sound)
    : soundObj(std::move(sound)), soundVolume(SoundManager::soundVolume) {
    if (!soundObj) throw std::invalid_argument("a looping sound needs a library sound");
}

CustomSound::~CustomSound() {
    forget();
    if (soundChannel_) soundChannel_->stop();
}

void CustomSound::listenTo(const std::shared_ptr<pg::SoundChannel>& channel) {
    soundChannel_ = channel;
    if (soundChannel_) soundChannel_->listen(pg::events::soundEnded, pg::Handler(this, &CustomSound::onCompleteSound));
}

void CustomSound::forget() {
    if (soundChannel_) soundChannel_->unlisten(pg::events::soundEnded, pg::Handler(this, &CustomSound::onCompleteSound));
}

void CustomSound::playSound() {
    soundVolume.volume = SoundManager::muteStatus ? 0 : 1;
    stopSound();
    listenTo(soundObj->play(lastPos_, soundVolume.volume, soundVolume.pan));
}

void CustomSound::stopSound() {
    if (!soundChannel_) return;
    lastPos_ = int(std::floor(soundChannel_->position()));
    soundChannel_->stop();
    forget();
}

void CustomSound::muteMusic() {
    if (!soundChannel_) return;
    soundVolume.volume = 0;
    playSound();
}

void CustomSound::unMuteMusic() {
    if (!soundChannel_) return;
    soundVolume.volume = 1;
    playSound();
}

void CustomSound::onCompleteSound(pg::Event& event) {
    if (!soundChannel_ || event.target() != soundChannel_.get()) return;
    soundChannel_->stop();
    forget();
    if (loop_) {
        // The next pass takes the shared volume as it stands, not the mute flag.
        listenTo(soundObj->play(0, soundVolume.volume, soundVolume.pan));
        return;
    }
    auto hold = shared_from_this();   // the list may hold the last reference
    SoundManager::callBack().removeFromArray(*this);
}

FadingSound::FadingSound(std::shared_ptr<pg::Sound> sound)
    : CustomSound(std::move(sound)), tweens_(pg::Domain::current().tweens()) {}

// A dropped sound's fade must not end later and set the shared volume.
FadingSound::~FadingSound() { tweens_.killOf(this); }

void FadingSound::muteMusic() { fadeTo(0); }

void FadingSound::unMuteMusic() { fadeTo(1); }

void FadingSound::fadeTo(int target) {
    auto channel = soundChannel();
    if (!channel) return;
    mute_ = target;
    // Keyed by the sound, the new fade replaces one still running (whose end then never comes).
    // It acts on the pass playing now; a later pass takes the shared volume of its start.
    std::weak_ptr<pg::SoundChannel> weak = channel;
    pg::TweenOptions opts;
    opts.onComplete = [this, muted = target == 0] { onFinishMuteTween(muted); };
    tweens_.value(
        this, [weak] { auto c = weak.lock(); return c ? c->volume() : 0.0; },
        [weak](double v) {
            if (auto c = weak.lock()) c->setVolume(v);
        },
        target, kFadeSeconds, std::move(opts));
}

void FadingSound::onFinishMuteTween(bool muted) { soundVolume.volume = muted ? 0 : 1; }

}  // namespace kit
