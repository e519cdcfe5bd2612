#pragma once
// Library sounds and the channels that play them, on the runtime clock.
//
// A channel plays one pass of a sound from a position, with a volume copied at the start and
// writable while it plays (fades). When the pass reaches its end the channel sends
// events::soundEnded, exactly at the mixer's end time. The domain that started a channel owns
// it: tearing the domain down stops the channel, and no soundEnded follows. A playing channel
// holds itself alive, so a caller may drop it and still hear the whole pass, and stopping it
// (or dropping it) inside its own soundEnded handler is safe.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pg/display/event.hpp"
#include "pg/display/runtime.hpp"
#include "pg/services/mixer.hpp"

namespace pg {

class Domain;

class SoundChannel : public Emitter {
public:
    ~SoundChannel() override;

    double position() const;   // ms into the pass; capped at the end, frozen by a stop
    void stop();               // no soundEnded afterwards
    double volume() const;
    void setVolume(double v);  // 0..1, takes effect in the mix at once
    bool playing() const { return playing_; }
    const std::string& soundName() const { return asset_->name; }

    // Channels that may play at once; Sound::play gives none beyond this.
    static constexpr int kMaxPlaying = 32;
    static int playingCount();

private:
    friend class Sound;
    explicit SoundChannel(std::shared_ptr<const SoundAsset> asset) : asset_(std::move(asset)) {}
    void begin(double fromMs, double volume, double pan);
    void finish();
    void settle();

    std::shared_ptr<const SoundAsset> asset_;
    Mixer::ChannelId id_ = 0;
    DomainRef domain_;
    std::uint64_t ownId_ = 0;
    Runtime::TaskId endTask_ = 0;
    bool playing_ = false;
};

class Sound {
public:
    // From the current domain's art; null when the art has no such sound.
    static std::shared_ptr<Sound> byName(std::string_view linkageName);
    explicit Sound(std::shared_ptr<const SoundAsset> asset);   // throws std::invalid_argument on null

    const std::string& name() const { return asset_->name; }
    double length() const;   // ms

    // One pass from fromMs at volume and pan (-1 left .. 1 right), started in the current
    // domain; null when kMaxPlaying channels are already playing.
    std::shared_ptr<SoundChannel> play(double fromMs = 0, double volume = 1, double pan = 0);

private:
    std::shared_ptr<const SoundAsset> asset_;
};

namespace sound {
// The app-wide volume over every channel (0..1).
void setGlobalVolume(double v);
double globalVolume();
}  // namespace sound

}  // namespace pg
