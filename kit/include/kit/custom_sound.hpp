#pragma once
// The looping sound: every library sound a module plays through its sound manager. A sound
// plays one pass at a time from its last position with the module's shared volume; at the end
// of a pass a looping sound starts again from 0 and a one-shot leaves the manager's list. Muting
// and unmuting restart the sound where it stands, with the volume that follows the manager's
// flag. Callers never hold sounds: they go through the manager (sound_manager.hpp).
#include <memory>
#include <string>

#include "pg/display/event.hpp"
#include "pg/services/sound.hpp"

namespace pg {
class Tweens;
}

namespace kit {

// The volume and pan every start of a module's sounds passes to the platform.
struct SoundVolume {
    double volume = 1;
    double pan = 0;
};

class CustomSound : public pg::Object, public std::enable_shared_from_this<CustomSound> {
public:
    explicit CustomSound(std::shared_ptr<pg::Sound> sound);
    ~CustomSound() override;

    // The sound's class: its linkage name in the module's library.
    const std::string& linkName() const { return soundObj->name(); }

    void playSound();              // starts or resumes at lastPos
    void loopStatus(bool s) { loop_ = s; }
    void stopSound();              // records the position, stops the pass
    virtual void muteMusic();
    virtual void unMuteMusic();

    bool loop() const { return loop_; }
    int lastPos() const { return lastPos_; }
    const std::shared_ptr<pg::SoundChannel>& soundChannel() const { return soundChannel_; }

protected:
    const std::shared_ptr<pg::Sound> soundObj;   // the library sound every pass plays
    SoundVolume& soundVolume;                    // the manager's shared setting, not a copy

private:
    void listenTo(const std::shared_ptr<pg::SoundChannel>& channel);
    void forget();
    void onCompleteSound(pg::Event& event);

    int lastPos_ = 0;
    bool loop_ = true;
    std::shared_ptr<pg::SoundChannel> soundChannel_;
};

// Muting and unmuting fade the playing pass to 0 or 1 over two seconds instead of restarting
// it; the shared volume follows when the fade ends. A new fade cancels one still running, and a
// sound dropped from the list takes its fade with it, so the late end of an old fade never
// overrides a newer state.
class FadingSound : public CustomSound {
public:
    explicit FadingSound(std::shared_ptr<pg::Sound> sound);
    ~FadingSound() override;

    static constexpr double kFadeSeconds = 2;

    void muteMusic() override;
    void unMuteMusic() override;
    int mute() const { return mute_; }   // the target of the last fade: 0 muted, 1 on

private:
    void fadeTo(int target);
    void onFinishMuteTween(bool muted);

    pg::Tweens& tweens_;   // the engine of the domain the sound was made in
    int mute_ = 1;
};

// Each module's name for its looping sound (every module links its own copy of the kit).
using CustomSound_Main = CustomSound;
using CustomSound_CC7 = CustomSound;
using CustomSound_MT8 = CustomSound;

}  // namespace kit
