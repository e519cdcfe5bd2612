// Sound channels: mixer channels tied to the runtime's schedule and to the starting domain.
#include "pg/services/sound.hpp"

#include <stdexcept>
#include <utility>

#include "pg/display/art.hpp"
#include "pg/display/domain.hpp"

namespace pg {
namespace {
int playingChannels = 0;
// Pending end tasks hold channels, whose destructors talk to the mixer: made before the
// runtime, the mixer is destroyed after it at exit.
[[maybe_unused]] const bool mixerFirst = (Mixer::instance(), true);
}  // namespace

int SoundChannel::playingCount() { return playingChannels; }

SoundChannel::~SoundChannel() {
    // Only reached while playing when the end task was dropped unrun (a runtime reset).
    if (playing_) {
        Mixer::instance().stop(id_, Runtime::get().now());
        settle();
    }
    Mixer::instance().release(id_);
}

void SoundChannel::begin(double fromMs, double volume, double pan) {
    Runtime& rt = Runtime::get();
    Mixer& mixer = Mixer::instance();
    id_ = mixer.start(asset_, fromMs, volume, pan, rt.now());
    playing_ = true;
    ++playingChannels;
    domain_ = &Domain::current();
    // The task keeps the channel alive until the pass ends.
    endTask_ = rt.at(mixer.endTimeUs(id_), [self = std::static_pointer_cast<SoundChannel>(shared_from_this())] {
        self->finish();
    });
    std::weak_ptr<Emitter> weak = weak_from_this();
    ownId_ = domain_->own([weak] {
        if (auto self = weak.lock()) static_cast<SoundChannel*>(self.get())->stop();
    });
}

void SoundChannel::finish() {
    endTask_ = 0;
    settle();
    Event ended(events::soundEnded);
    emit(ended);
}

void SoundChannel::stop() {
    if (!playing_) return;
    auto hold = weak_from_this().lock();   // the end task may hold the last reference
    Mixer::instance().stop(id_, Runtime::get().now());
    settle();
    if (endTask_) Runtime::get().cancel(std::exchange(endTask_, 0));
}

void SoundChannel::settle() {
    playing_ = false;
    --playingChannels;
    if (ownId_ && !domain_->tornDown()) domain_->disown(ownId_);
    ownId_ = 0;
}

double SoundChannel::position() const { return Mixer::instance().positionMs(id_, Runtime::get().now()); }

double SoundChannel::volume() const { return Mixer::instance().volume(id_); }

void SoundChannel::setVolume(double v) { Mixer::instance().setVolume(id_, v); }

std::shared_ptr<Sound> Sound::byName(std::string_view linkageName) {
    const ArtLibrary* art = Domain::current().art();
    auto asset = art ? art->sound(linkageName) : nullptr;
    return asset ? std::make_shared<Sound>(std::move(asset)) : nullptr;
}

Sound::Sound(std::shared_ptr<const SoundAsset> asset) : asset_(std::move(asset)) {
    if (!asset_) throw std::invalid_argument("a sound needs an asset");
}

double Sound::length() const { return asset_->durationMs > 0 ? asset_->durationMs : 0.0; }

std::shared_ptr<SoundChannel> Sound::play(double fromMs, double volume, double pan) {
    if (playingChannels >= SoundChannel::kMaxPlaying) return nullptr;
    std::shared_ptr<SoundChannel> channel(new SoundChannel(asset_));
    channel->begin(fromMs, volume, pan);
    return channel;
}

namespace sound {
void setGlobalVolume(double v) { Mixer::instance().setGlobalVolume(v); }
double globalVolume() { return Mixer::instance().globalVolume(); }
}  // namespace sound

}  // namespace pg
