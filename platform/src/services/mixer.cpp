// Channel bookkeeping on the runtime clock, plus the SDL device that makes it audible.
#include "pg/services/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <limits>
#include <list>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "pg/base/log.hpp"
#include "base/sdl_library.hpp"

namespace pg {
namespace {

constexpr int kRate = 22050;
constexpr std::size_t kCacheBudgetSamples = std::size_t(8) << 20;  // 32 MB of mono float
constexpr float kGlidePerSample = 1.0f / 256;  // gain changes take ~12 ms, so none of them click
constexpr double kMaxDurationMs = 1e12;        // keeps end times far inside int64
constexpr double kInlineSynthMs = 2000;        // longer passes are synthesised by the worker

double unitOrZero(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

double durationOf(const SoundAsset& a) { return a.durationMs > 0 ? std::min(a.durationMs, kMaxDurationMs) : 0.0; }

// Linear up to 0.7, then bends smoothly towards 1 and never reaches it.
float softLimit(float x) {
    constexpr float knee = 0.7f;
    float a = std::fabs(x);
    if (a <= knee) return x;
    return std::copysign(knee + (1 - knee) * std::tanh((a - knee) / (1 - knee)), x);
}

struct Channel {
    std::shared_ptr<const SoundAsset> asset;
    double fromMs = 0, durationMs = 0, volume = 0;
    std::int64_t startUs = 0, endUs = 0;
    bool stopped = false;
    double frozenMs = 0;

    double positionAt(std::int64_t nowUs) const {
        if (stopped) return frozenMs;
        if (nowUs >= endUs) return durationMs;
        double elapsedMs = double(std::max<std::int64_t>(0, nowUs - startUs)) / 1000.0;
        return std::min(durationMs, fromMs + elapsedMs);
    }
    bool playingAt(std::int64_t nowUs) const { return !stopped && nowUs < endUs; }
};

// What the audio thread plays for a channel. It may outlive its channel: it fades after a stop,
// and the device runs slightly behind the clock.
struct Voice {
    std::string key;                               // of its synthesised pass
    std::shared_ptr<const std::vector<float>> pcm;  // null while the pass is being synthesised
    std::int64_t cursor = 0, passEnd = 0;          // in samples of the pass
    float left = 1, right = 1;
    float target = 0, gain = 0;  // volume × asset gain, and the gain now gliding towards it
    bool stopping = false;
};

std::string pcmKey(const SoundAsset& asset) {
    return asset.timbre + '\n' + std::to_string(std::llround(durationOf(asset) * 1000));
}

// Synthesised passes by key, least recently used dropped first once over budget. Voices hold
// their own reference, so dropping is always safe.
class PcmCache {
public:
    std::shared_ptr<const std::vector<float>> find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return it->second->second;
    }
    void insert(const std::string& key, std::shared_ptr<const std::vector<float>> pcm) {
        if (find(key)) return;
        total_ += pcm->size();
        order_.emplace_front(key, std::move(pcm));
        index_[key] = order_.begin();
        while (total_ > kCacheBudgetSamples && order_.size() > 1) {
            total_ -= order_.back().second->size();
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }

private:
    using Entry = std::pair<std::string, std::shared_ptr<const std::vector<float>>>;
    std::list<Entry> order_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t total_ = 0;
};

}  // namespace

// Three threads meet here: the runtime's, SDL's audio thread (mix) and, while the device is
// open, a worker that synthesises long passes so starting music never stalls a frame.
struct Mixer::State {
    mutable std::mutex mu;  // guards everything below
    std::unordered_map<ChannelId, Channel> channels;
    std::unordered_map<ChannelId, Voice> voices;
    bool recording = false;
    std::vector<Record> history;
    double global = 1;
    float globalGain = 1;  // the audio thread's glide towards global
    ChannelId nextId = 1;
    SDL_AudioDeviceID device = 0;

    PcmCache cache;
    std::deque<SoundAsset> jobs;         // long passes waiting for the worker
    std::unordered_set<std::string> queued;  // their keys, including the one in progress
    std::condition_variable jobsChanged;
    bool quitting = false;
    std::thread worker;

    static void SDLCALL callback(void* self, Uint8* stream, int bytes) {
        static_cast<State*>(self)->mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
    }

    void mix(float* out, int frames) {
        std::fill(out, out + 2 * frames, 0.0f);
        std::lock_guard lock(mu);
        for (auto it = voices.begin(); it != voices.end();) {
            Voice& v = it->second;
            if (!v.pcm || v.pcm->empty()) {
                // Not synthesised yet: keep time, so the sound joins at the right place.
                v.cursor += frames;
            } else {
                const std::vector<float>& pcm = *v.pcm;
                const float aim = v.stopping ? 0.0f : v.target;
                for (int f = 0; f < frames && v.cursor < v.passEnd; ++f, ++v.cursor) {
                    v.gain += std::clamp(aim - v.gain, -kGlidePerSample, kGlidePerSample);
                    float s = v.gain * pcm[std::size_t(v.cursor % std::int64_t(pcm.size()))];
                    out[2 * f] += s * v.left;
                    out[2 * f + 1] += s * v.right;
                    if (v.stopping && v.gain <= 0) break;
                }
            }
            bool done = v.cursor >= v.passEnd || (v.stopping && (v.gain <= 0 || !v.pcm));
            it = done ? voices.erase(it) : std::next(it);
        }
        const float aim = float(global);
        for (int f = 0; f < frames; ++f) {
            globalGain += std::clamp(aim - globalGain, -kGlidePerSample, kGlidePerSample);
            out[2 * f] = softLimit(out[2 * f] * globalGain);
            out[2 * f + 1] = softLimit(out[2 * f + 1] * globalGain);
        }
    }

    void work() {
        std::unique_lock lock(mu);
        for (;;) {
            jobsChanged.wait(lock, [&] { return quitting || !jobs.empty(); });
            if (quitting) return;
            SoundAsset job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            auto pcm = std::make_shared<const std::vector<float>>(detail::synthesize(job, kRate));
            lock.lock();
            std::string key = pcmKey(job);
            cache.insert(key, pcm);
            queued.erase(key);
            for (auto& [id, v] : voices)
                if (!v.pcm && v.key == key) v.pcm = pcm;
        }
    }

    // The pass for a voice: from the cache, synthesised now when short, or left to the worker
    // (null) when long. Called with the lock held; may release it while synthesising.
    std::shared_ptr<const std::vector<float>> pcmFor(const SoundAsset& asset, const std::string& key,
                                                     std::unique_lock<std::mutex>& lock) {
        if (auto pcm = cache.find(key)) return pcm;
        if (durationOf(asset) <= kInlineSynthMs) {
            lock.unlock();
            auto pcm = std::make_shared<const std::vector<float>>(detail::synthesize(asset, kRate));
            lock.lock();
            cache.insert(key, pcm);
            return pcm;
        }
        if (queued.insert(key).second) {
            jobs.push_back(asset);
            jobsChanged.notify_one();
        }
        return nullptr;
    }

    Channel* find(ChannelId id) {
        auto it = channels.find(id);
        return it == channels.end() ? nullptr : &it->second;
    }
    const Channel* find(ChannelId id) const {
        auto it = channels.find(id);
        return it == channels.end() ? nullptr : &it->second;
    }
};

Mixer::Mixer() : state_(std::make_unique<State>()) {}
Mixer::~Mixer() { closeDevice(); }

Mixer& Mixer::instance() {
    static Mixer mixer;
    return mixer;
}

bool Mixer::openDevice() {
    if (const char* off = std::getenv("PETALGROVE_NO_AUDIO"); off && std::string_view(off) == "1") return false;
    if (hasDevice()) return true;
    const sdl::Library* loaded = sdl::library();
    if (!loaded) return false;   // the loader said why
    const sdl::Library& api = *loaded;
    if (api.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warn(std::string("sound off: no audio (") + api.SDL_GetError() + ")");
        return false;
    }
    // Opening with nothing to open lets the audio library print its own errors on stderr; a
    // driver that cannot list its devices (-1) is tried all the same.
    if (api.SDL_GetNumAudioDevices(0) == 0) {
        log::warn(std::string("sound off: no audio device (") + api.SDL_GetCurrentAudioDriver() + " has none)");
        api.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &State::callback;
    want.userdata = state_.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID dev = api.SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        log::warn(std::string("sound off: no audio device (") + api.SDL_GetError() + ")");
        api.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        std::lock_guard lock(state_->mu);
        state_->device = dev;
        state_->globalGain = float(state_->global);
    }
    state_->worker = std::thread([s = state_.get()] { s->work(); });
    api.SDL_PauseAudioDevice(dev, 0);
    return true;
}

void Mixer::closeDevice() {
    SDL_AudioDeviceID dev = 0;
    {
        std::lock_guard lock(state_->mu);
        std::swap(dev, state_->device);
    }
    if (dev == 0) return;
    const sdl::Library& api = *sdl::library();   // loaded: the device was opened with it
    api.SDL_CloseAudioDevice(dev);  // returns once the callback is no longer running
    {
        std::lock_guard lock(state_->mu);
        state_->voices.clear();
        state_->jobs.clear();
        state_->quitting = true;
    }
    state_->jobsChanged.notify_all();
    state_->worker.join();
    {
        std::lock_guard lock(state_->mu);
        state_->queued.clear();
        state_->quitting = false;
    }
    api.SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::hasDevice() const {
    std::lock_guard lock(state_->mu);
    return state_->device != 0;
}

Mixer::ChannelId Mixer::start(std::shared_ptr<const SoundAsset> asset, double fromMs, double volume, double pan,
                              std::int64_t nowUs) {
    if (!asset) return 0;
    Channel ch;
    ch.durationMs = durationOf(*asset);
    ch.fromMs = std::isnan(fromMs) ? 0.0 : std::clamp(fromMs, 0.0, ch.durationMs);
    ch.volume = unitOrZero(volume);
    ch.startUs = nowUs;
    ch.endUs = nowUs + std::int64_t(std::max(0.0, std::ceil((ch.durationMs - ch.fromMs) * 1000 - 1e-6)));
    pan = std::isnan(pan) ? 0.0 : std::clamp(pan, -1.0, 1.0);

    std::unique_lock lock(state_->mu);
    ChannelId id = state_->nextId++;
    if (state_->recording) state_->history.push_back({asset->name, "start", ch.fromMs, ch.volume, nowUs});
    if (state_->device != 0) {
        Voice v;
        v.key = pcmKey(*asset);
        v.cursor = std::llround(ch.fromMs * kRate / 1000);
        v.passEnd = std::llround(ch.durationMs * kRate / 1000);
        v.left = float(std::min(1.0, 1.0 - pan));
        v.right = float(std::min(1.0, 1.0 + pan));
        v.target = float(ch.volume * unitOrZero(asset->gain));
        if (v.cursor < v.passEnd) {
            v.pcm = state_->pcmFor(*asset, v.key, lock);
            // Entering mid-sound, or late while the worker synthesises: fade in, or it clicks.
            v.gain = ch.fromMs > 0 || !v.pcm ? 0.0f : v.target;
            state_->voices.emplace(id, std::move(v));
        }
    }
    ch.asset = std::move(asset);
    state_->channels.emplace(id, std::move(ch));
    return id;
}

void Mixer::stop(ChannelId id, std::int64_t nowUs) {
    std::lock_guard lock(state_->mu);
    Channel* ch = state_->find(id);
    if (!ch || !ch->playingAt(nowUs)) return;
    ch->frozenMs = ch->positionAt(nowUs);
    ch->stopped = true;
    if (state_->recording) state_->history.push_back({ch->asset->name, "stop", ch->frozenMs, ch->volume, nowUs});
    if (auto it = state_->voices.find(id); it != state_->voices.end()) it->second.stopping = true;
}

double Mixer::positionMs(ChannelId id, std::int64_t nowUs) const {
    std::lock_guard lock(state_->mu);
    const Channel* ch = state_->find(id);
    return ch ? ch->positionAt(nowUs) : 0.0;
}

std::int64_t Mixer::endTimeUs(ChannelId id) const {
    std::lock_guard lock(state_->mu);
    const Channel* ch = state_->find(id);
    return ch && !ch->stopped ? ch->endUs : std::numeric_limits<std::int64_t>::max();
}

bool Mixer::isPlaying(ChannelId id, std::int64_t nowUs) const {
    std::lock_guard lock(state_->mu);
    const Channel* ch = state_->find(id);
    return ch && ch->playingAt(nowUs);
}

void Mixer::setVolume(ChannelId id, double volume) {
    std::lock_guard lock(state_->mu);
    Channel* ch = state_->find(id);
    if (!ch) return;
    ch->volume = unitOrZero(volume);
    if (auto it = state_->voices.find(id); it != state_->voices.end())
        it->second.target = float(ch->volume * unitOrZero(ch->asset->gain));
}

double Mixer::volume(ChannelId id) const {
    std::lock_guard lock(state_->mu);
    const Channel* ch = state_->find(id);
    return ch ? ch->volume : 0.0;
}

void Mixer::release(ChannelId id) {
    std::lock_guard lock(state_->mu);
    state_->channels.erase(id);
}

void Mixer::setGlobalVolume(double v) {
    std::lock_guard lock(state_->mu);
    state_->global = unitOrZero(v);
}

double Mixer::globalVolume() const {
    std::lock_guard lock(state_->mu);
    return state_->global;
}

void Mixer::recordHistory(bool on) {
    std::lock_guard lock(state_->mu);
    state_->recording = on;
}

const std::vector<Mixer::Record>& Mixer::history() const { return state_->history; }

void Mixer::clearHistory() {
    std::lock_guard lock(state_->mu);
    state_->history.clear();
}

void Mixer::reset() {
    std::lock_guard lock(state_->mu);
    state_->channels.clear();
    state_->voices.clear();
    state_->history.clear();
    state_->global = 1;
}

}  // namespace pg
