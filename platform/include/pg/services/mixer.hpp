#pragma once
// The sound mixer: channels that each play one pass of a library sound.
//
// Every position and completion time comes from the runtime clock the caller passes in (integer
// microseconds), so a channel behaves the same whether an audio device is open or not; without a
// device the mixer is silent and tests use it that way. With a device, SDL's audio thread mixes
// the synthesised sound of every playing channel; its own sense of time may drift slightly from
// the runtime clock, which only affects what is heard, never what is reported. Short sounds are
// synthesised when first started; long ones on a worker thread, joining at their proper place
// a moment later, so that starting music never stalls a frame.
//
// Inputs are clamped, never trusted: fromMs to [0, duration], volumes to [0, 1], pan to [-1, 1]
// (NaN counts as 0). Unknown channel ids are harmless: queries answer "nothing there" and
// commands do nothing. Channel ids are never reused.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pg/display/sound_asset.hpp"

namespace pg {

class Mixer {
public:
    using ChannelId = std::uint64_t;

    // One mixer per process (the platform library exists once).
    static Mixer& instance();

    // Opens SDL audio at 22050 Hz float stereo. Returns false, and the mixer stays silent, when
    // there is no device or PETALGROVE_NO_AUDIO=1. Channels already playing when the device
    // opens stay silent; later ones are heard.
    bool openDevice();
    void closeDevice();
    bool hasDevice() const;

    // Plays one pass of the asset from fromMs at volume (copied) and pan. A null asset gives id 0,
    // which is never a real channel.
    ChannelId start(std::shared_ptr<const SoundAsset> asset, double fromMs, double volume, double pan,
                    std::int64_t nowUs);
    // Freezes the position at nowUs; the channel plays no more. Stopping a channel that already
    // completed or stopped changes nothing and records nothing.
    void stop(ChannelId id, std::int64_t nowUs);
    // fromMs + elapsed, capped at the duration; the frozen value once stopped; 0 for unknown ids.
    double positionMs(ChannelId id, std::int64_t nowUs) const;
    // Clock time at which the pass completes; INT64_MAX for unknown or stopped channels.
    std::int64_t endTimeUs(ChannelId id) const;
    bool isPlaying(ChannelId id, std::int64_t nowUs) const;
    // Takes effect in the mix from now on (the device glides to it, so repeated calls fade).
    void setVolume(ChannelId id, double volume);
    double volume(ChannelId id) const;  // 0 for unknown ids
    // Forgets a finished or stopped channel: its id becomes unknown. The device still lets the
    // last few milliseconds of a finished pass ring out (its time runs slightly behind the clock).
    void release(ChannelId id);

    // Scales everything (the app's sound switch, silence in the background).
    void setGlobalVolume(double v);
    double globalVolume() const;

    // While recording is on (tests switch it on): one record per start ({fromMs, volume at
    // start}) and per effective stop ({position at the stop, volume then}), oldest first.
    struct Record {
        std::string name;
        std::string what;  // "start" or "stop"
        double positionMs;
        double volume;
        std::int64_t atUs;
        friend bool operator==(const Record&, const Record&) = default;
    };
    void recordHistory(bool on);
    const std::vector<Record>& history() const;
    void clearHistory();

    // Stops and forgets every channel and the history, and sets the global volume back to 1.
    // The device stays as it is.
    void reset();

    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

private:
    Mixer();
    ~Mixer();
    struct State;
    std::unique_ptr<State> state_;
};

namespace detail {
// Mono PCM in [-1, 1] for one pass of the asset (its gain is applied by the mixer, not here):
// round(durationMs * rate / 1000) samples, at most 60 s worth (longer passes repeat it). Every
// sound starts and ends at silence, so restarting it never clicks.
std::vector<float> synthesize(const SoundAsset& asset, int rate);
}  // namespace detail

}  // namespace pg
