// Placeholder sounds synthesised from a timbre description (no recordings came with the game).
#include "pg/services/mixer.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pg::detail {
namespace {

constexpr double kTwoPi = 2.0 * M_PI;
constexpr double kMaxPassMs = 60000;

// Deterministic source for noise and for the music generator.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    std::uint64_t bits() {
        // The state is a counter with a fixed step and the lines below scramble a copy of it, so
        // any seed works, zero included. Unsigned wrap-around is intended.
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, so the result never rounds up to
    // 1.
    double unit() { return static_cast<double>(bits() >> 11) * 0x1.0p-53; }  // [0, 1)
    // n must be above zero, since it is the divisor.
    int below(int n) { return static_cast<int>(bits() % static_cast<std::uint64_t>(n)); }
    template <class T, std::size_t N>
    const T& pick(const std::array<T, N>& a) { return a[static_cast<std::size_t>(below(int(N)))]; }

private:
    std::uint64_t s_;
};

std::uint64_t hashText(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Note 69 is 440 Hz and every 12 semitones double the frequency, so 81 gives 880 Hz.
double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Oscillator phase: a whole cycle is 2^32, so it wraps by itself.
using Phase = std::uint32_t;
// Goes through a 64-bit integer so that whole cycles drop off in the narrowing: 1.25 cycles
// becomes 0x40000000, a quarter turn.
Phase phaseOf(double cycles) { return Phase(std::int64_t(cycles * 0x1p32)); }
Phase phaseStep(double hz, int rate) { return phaseOf(hz / rate); }

// Sine from an interpolated table: synthesis runs on the thread that starts a sound, so it must
// be quick even for a minute of music.
double sine(Phase p) {
    constexpr int kBits = 12;
    // One entry more than the 4096 steps, so that i + 1 is still valid for the last step.
    static const std::array<float, (1 << kBits) + 1> table = [] {
        std::array<float, (1 << kBits) + 1> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = float(std::sin(kTwoPi * double(i) / (1 << kBits)));
        return t;
    }();
    // The top 12 bits choose the entry and the low 20 the position between two entries. Phase
    // 0x40000000 gives entry 1024 and fraction 0, which is the peak of the sine.
    std::size_t i = p >> (32 - kBits);
    float frac = float(p & ((1u << (32 - kBits)) - 1)) * (1.0f / (1u << (32 - kBits)));
    return table[i] + frac * (table[i + 1] - table[i]);
}

// Raised-cosine rise over [0, 1].
double smooth(double x) { return x <= 0 ? 0 : x >= 1 ? 1 : 0.5 - 0.5 * std::cos(M_PI * x); }

struct Partial {
    double ratio;  // of the fundamental
    double amp;
    double decay = 0;  // exponential decay per second (0 sustains)
};

struct NoteShape {
    double attack = 0.01, release = 0.03;  // seconds
    double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
};

// Mono sample buffer that notes are added into.
class Canvas {
public:
    // Starts as silence; notes are summed into it without a limit, and finish clamps the total at
    // the end.
    Canvas(std::size_t n, int rate) : buf_(n, 0.0f), rate_(rate) {}
    double seconds() const { return double(buf_.size()) / rate_; }
    int rate() const { return rate_; }
    std::vector<float>& samples() { return buf_; }

    // A pitched note from t0 lasting len seconds; partials above the band are left out so
    // nothing aliases.
    void note(double t0, double len, double hz, double amp, const std::vector<Partial>& partials,
              const NoteShape& shape = {}) {
        if (!(len > 0) || !(hz > 0)) return;
        struct Osc {
            Phase phase, step;
            double level, fall;  // level decays by fall each sample
        };
        std::vector<Osc> oscs;
        // Each partial is tested at the top of its vibrato. At a rate of 8000 the limit is 3600
        // Hz, so a 1000 Hz note keeps partials 1 to 3 and loses the fourth.
        for (const Partial& p : partials)
            if (hz * p.ratio * (1 + shape.vibratoDepth) < 0.45 * rate_)
                oscs.push_back({0, phaseStep(hz * p.ratio, rate_), p.amp, std::exp(-p.decay / rate_)});
        auto [first, last] = span(t0, len);
        // Neither ramp may take more than half the note, so they never overlap. A 0.02 s note
        // asking for 0.01 attack and 0.03 release gets 0.01 of each.
        double attack = std::min(shape.attack, len / 2), release = std::min(shape.release, len / 2);
        for (std::size_t i = first; i < last; ++i) {
            double t = double(i) / rate_ - t0;
            double s = 0;
            if (shape.vibratoDepth > 0) {
                // The vibrato fades in over 0.15 s once the attack is done. A depth of 0.004
                // swings the pitch by at most 0.4 percent either way.
                double bend = 1 + shape.vibratoDepth * smooth((t - attack) / 0.15) * sine(phaseOf(shape.vibratoHz * t));
                for (Osc& o : oscs) {
                    s += o.level * sine(o.phase);
                    o.phase += Phase(double(o.step) * bend);
                    o.level *= o.fall;
                }
            } else {
                for (Osc& o : oscs) {
                    s += o.level * sine(o.phase);
                    o.phase += o.step;
                    o.level *= o.fall;
                }
            }
            add(i, s * amp * envelope(t, len, attack, release));
        }
    }

    // A tone gliding exponentially from hzFrom to hzTo.
    void glide(double t0, double len, double hzFrom, double hzTo, double amp, const NoteShape& shape,
               double decay = 0) {
        if (!(len > 0)) return;
        auto [first, last] = span(t0, len);
        double attack = std::min(shape.attack, len / 2), release = std::min(shape.release, len / 2);
        // The per-sample factor that compounds to hzTo / hzFrom over the whole length, so both
        // frequencies must be above zero. A one second glide from 100 to 400 Hz passes 200 Hz
        // halfway.
        const double ratio = std::pow(hzTo / hzFrom, 1.0 / (len * rate_)), fall = std::exp(-decay / rate_);
        double hz = hzFrom, level = amp;
        Phase phase = 0;
        for (std::size_t i = first; i < last; ++i) {
            double t = double(i) / rate_ - t0;
            // Doubling the phase wraps like the phase itself and gives the octave above. Dividing
            // by the sum of both amplitudes keeps s within -1 to 1.
            double s = (sine(phase) + 0.15 * sine(2 * phase)) / 1.15;
            add(i, s * level * envelope(t, len, attack, release));
            // The phase is accumulated rather than computed from t, so the wave stays continuous
            // while the frequency changes.
            phase += phaseStep(hz, rate_);
            hz *= ratio;
            level *= fall;
        }
    }

    // Low-passed white noise; smoothing in (0, 1], smaller is darker.
    void noise(double t0, double len, double amp, double smoothing, const NoteShape& shape, Rng& rng,
               double decay = 0) {
        if (!(len > 0)) return;
        auto [first, last] = span(t0, len);
        double attack = std::min(shape.attack, len / 2), release = std::min(shape.release, len / 2);
        const double fall = std::exp(-decay / rate_);
        double y = 0, level = amp;
        for (std::size_t i = first; i < last; ++i) {
            double t = double(i) / rate_ - t0;
            // Moves y part of the way to a new random value in [-1, 1). With smoothing 1 it is
            // plain white noise; y never leaves that range, as it is a running average.
            y += smoothing * ((2 * rng.unit() - 1) - y);
            add(i, y * level * envelope(t, len, attack, release));
            level *= fall;
        }
    }

private:
    static double envelope(double t, double len, double attack, double release) {
        // The smaller ramp wins: the attack governs the start, the release the end, and both are 1
        // in between.
        return std::min(smooth(t / attack), smooth((len - t) / release));
    }
    // Sample indexes of a time range, end excluded, cut to the buffer. At a rate of 8000, 0.5 s
    // lasting 0.25 s gives 4000 to 6000. A range outside the buffer gives {0, 0}, so the caller's
    // loop does not run.
    std::pair<std::size_t, std::size_t> span(double t0, double len) const {
        double a = std::max(0.0, std::ceil(t0 * rate_));
        double b = std::min(double(buf_.size()), std::ceil((t0 + len) * rate_));
        if (!(b > a)) return {0, 0};
        return {std::size_t(a), std::size_t(b)};
    }
    // Does no bounds check; i must come from span.
    void add(std::size_t i, double v) { buf_[i] += float(v); }

    std::vector<float> buf_;
    int rate_;
};

// Each entry is ratio, amplitude and decay. In kMallet and kBass the higher partials decay faster,
// so a note grows duller as it rings; kSoft and kBrass sustain.
const std::vector<Partial> kSoft = {{1, 1}, {2, 0.12}, {3, 0.04}};
const std::vector<Partial> kMallet = {{1, 1, 3}, {2, 0.25, 6}, {3, 0.08, 9}};
const std::vector<Partial> kBrass = {{1, 1}, {2, 0.7}, {3, 0.5}, {4, 0.35}, {5, 0.25}, {6, 0.15}, {7, 0.1}};
const std::vector<Partial> kBass = {{1, 1, 1.5}, {2, 0.25, 3}};

std::optional<double> parseNumber(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number, so "440Hz" is refused. from_chars also accepts "inf" and
    // "nan", which the last test keeps out.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A frequency we can play cleanly at this rate.
std::optional<double> parseHz(std::string_view s, int rate) {
    auto v = parseNumber(s);
    if (!v || *v < 20 || *v > 0.45 * rate) return std::nullopt;
    return v;
}

// "C4", "F#3", "Bb5", "A" (octave 4); the result is a MIDI note number.
std::optional<int> parseNoteName(std::string_view s) {
    static constexpr std::array<int, 7> kLetter = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (s.empty()) return std::nullopt;
    // Clearing this bit turns a lower-case letter into upper case, so "c4" and "C4" are the same
    // note.
    char letter = char(s.front() & ~0x20);
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kLetter[std::size_t(letter - 'A')];
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '#' || s.front() == 'b')) {
        semitone += s.front() == '#' ? 1 : -1;
        s.remove_prefix(1);
    }
    int octave = 4;
    if (!s.empty()) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), octave);
        if (ec != std::errc() || end != s.data() + s.size() || octave < 0 || octave > 8) return std::nullopt;
    }
    // Octave 4 puts C at 60. The accidental is added without wrapping, so "Cb4" is 59, the same as
    // "B3", and "Bb5" is 82.
    return 12 * (octave + 1) + semitone;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        auto at = s.find(sep);
        auto piece = s.substr(0, at);
        // Empty pieces are dropped, so repeated separators do no harm: "440,,660" gives two
        // pieces.
        if (!piece.empty()) out.push_back(piece);
        // Needed to end the loop: npos + 1 wraps to 0 and would remove nothing.
        if (at == std::string_view::npos) break;
        s.remove_prefix(at + 1);
    }
    return out;
}

void softTone(Canvas& c) { c.note(0, c.seconds(), midiHz(72), 0.3, kSoft, {0.03, 0.08}); }

// Like chord, sweep and melody, returns false before adding any sound when the argument is
// unusable, so that render can put softTone on a silent canvas.
bool tone(Canvas& c, std::string_view arg) {
    auto hz = parseHz(arg, c.rate());
    if (!hz) return false;
    c.note(0, c.seconds(), *hz, 0.55, kSoft, {0.01, 0.04});
    return true;
}

bool chord(Canvas& c, std::string_view arg) {
    std::vector<double> hz;
    for (auto piece : split(arg, ',')) {
        auto v = parseHz(piece, c.rate());
        if (!v) return false;
        hz.push_back(*v);
    }
    if (hz.empty()) return false;
    // The level is shared out, so more notes do not make the chord louder at its peak: three notes
    // get 0.2 each.
    for (double f : hz) c.note(0, c.seconds(), f, 0.6 / double(hz.size()), kSoft, {0.015, 0.05});
    return true;
}

bool sweep(Canvas& c, std::string_view arg) {
    // The search starts at the second character, so a leading minus sign stays with the first
    // number, which parseHz then refuses.
    auto dash = arg.find('-', 1);
    if (dash == std::string_view::npos) return false;
    auto from = parseHz(arg.substr(0, dash), c.rate()), to = parseHz(arg.substr(dash + 1), c.rate());
    if (!from || !to) return false;
    c.glide(0, c.seconds(), *from, *to, 0.5, {0.01, 0.04});
    return true;
}

bool melody(Canvas& c, std::string_view arg) {
    std::vector<std::optional<int>> notes;  // nullopt: a rest
    for (auto token : split(arg, ' ')) {
        if (token == "-") {
            notes.emplace_back();
            continue;
        }
        auto midi = parseNoteName(token);
        if (!midi) return false;
        notes.emplace_back(midi);
    }
    if (notes.empty()) return false;
    // Rests take a slot too: four tokens in 2 s get 0.5 s each, whether played or silent.
    double slot = c.seconds() / double(notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (notes[i]) c.note(double(i) * slot, slot, midiHz(*notes[i]), 0.5, kMallet, {0.006, std::min(0.05, slot / 3)});
    return true;
}

// A smack: a breathy pop, then a rising "mwah".
void kiss(Canvas& c) {
    // A fixed seed makes the noise the same on each run.
    Rng rng(7);
    double len = std::min(c.seconds(), 0.3);
    c.noise(0, std::min(len, 0.012), 0.5, 0.6, {0.001, 0.006}, rng);
    // The start scales with the length, so the glide always ends inside it: 0.008 to 0.278 s for a
    // length of 0.3, 0.004 to 0.139 s for 0.15.
    c.glide(0.008 * len / 0.3, len * 0.9, 420, 1350, 0.55, {0.004, 0.05}, 6);
}

void click(Canvas& c) {
    Rng rng(11);
    double len = std::min(c.seconds(), 0.03);
    c.noise(0, std::min(len, 0.004), 0.6, 0.9, {0.0003, 0.002}, rng);
    c.note(0, len, 2400, 0.5, {{1, 1, 180}}, {0.0005, 0.005});
}

// A harsh "wrong" buzzer: two detuned, band-limited square waves beating against each other.
void buzz(Canvas& c) {
    std::vector<Partial> square;
    // Odd partials at 1/n are the series of a square wave; stopping at 15 limits the band to about
    // 1700 Hz. The amplitudes sum to about 2.02, so two voices at 0.24 peak below 1.
    for (int n = 1; n <= 15; n += 2) square.push_back({double(n), 1.0 / n});
    c.note(0, c.seconds(), 110, 0.24, square, {0.01, 0.05});
    c.note(0, c.seconds(), 113.5, 0.24, square, {0.01, 0.05});
}

// Two bell strikes, high then low; decays are scaled so the ring fits the sound.
void chime(Canvas& c) {
    double len = c.seconds();
    // From 0.3 s upwards the lowest partial falls to e^-2.5, about 8 percent, by the end whatever
    // the length. Shorter sounds keep the decay of a 0.3 s one.
    double k = 1.0 / std::max(len, 0.3);
    std::vector<Partial> bell = {{1, 1, 2.5 * k}, {2, 0.5, 3.5 * k}, {2.76, 0.35, 5 * k}, {5.4, 0.2, 8 * k},
                                 {8.93, 0.1, 12 * k}};
    // A quarter of the way in, but at most 0.3 s: a 2 s chime strikes again at 0.3 s and rings for
    // the other 1.7 s.
    double second = std::min(0.25 * len, 0.3);
    c.note(0, len, midiHz(88), 0.22, bell, {0.002, 0.05});
    c.note(second, len - second, midiHz(84), 0.22, bell, {0.002, 0.05});
}

// A brass arpeggio G4 C5 E5 that lands on a held G5 over a C5 below.
void fanfare(Canvas& c) {
    // Three steps of run and five of held note: in 2 s the run starts at 0, 0.25 and 0.5 s and the
    // final note lasts from 0.75 s to the end.
    double len = c.seconds(), step = len / 8;
    NoteShape brass{0.02, 0.04, 5.5, 0.004};
    std::array<int, 3> run = {67, 72, 76};
    for (std::size_t i = 0; i < run.size(); ++i) c.note(double(i) * step, step * 0.95, midiHz(run[i]), 0.2, kBrass, brass);
    c.note(3 * step, len - 3 * step, midiHz(79), 0.2, kBrass, {0.02, std::min(0.15, len / 6), 5.5, 0.004});
    c.note(3 * step, len - 3 * step, midiHz(72), 0.1, kBrass, {0.02, std::min(0.15, len / 6)});
}

// A gentle loop: a seed-picked pentatonic chord progression with a soft bass, a quiet pad and a
// mallet tune wandering over the pentatonic scale. Every note ends inside the loop, so the end
// joins the start without a click.
void music(Canvas& c, std::string_view seed) {
    // All choices below draw from this one sequence, so adding, removing or reordering a draw
    // changes the tune of every seed.
    Rng rng(hashText(seed));
    struct Chord {
        int root;  // semitones above the key
        bool minor;
    };
    using Progression = std::array<Chord, 4>;
    static constexpr std::array<Progression, 6> kProgressions = {{
        {{{0, false}, {9, true}, {2, true}, {7, false}}},
        {{{0, false}, {7, false}, {9, true}, {4, true}}},
        {{{9, true}, {4, true}, {2, true}, {7, false}}},
        {{{0, false}, {2, true}, {9, true}, {7, false}}},
        {{{0, false}, {4, true}, {9, true}, {7, false}}},
        {{{0, false}, {9, true}, {4, true}, {7, false}}},
    }};
    static constexpr std::array<int, 5> kKeys = {57, 60, 62, 65, 67};
    static constexpr std::array<int, 5> kPentatonic = {0, 2, 4, 7, 9};
    static constexpr std::array<double, 4> kBeatSeconds = {0.45, 0.5, 0.55, 0.6};

    const int key = rng.pick(kKeys);
    const Progression& prog = rng.pick(kProgressions);
    const double len = c.seconds();
    int beats = std::max(4, int(std::lround(len / rng.pick(kBeatSeconds))));
    int chordBeats = beats >= 16 ? 4 : std::max(1, beats / 4);
    int cycles = std::max(1, int(std::lround(double(beats) / (4 * chordBeats))));
    // The count is made up of whole progressions and the beat is then stretched to fit. For 12 s
    // at 0.5 s a beat, 24 beats become 2 cycles of 16, so 32 beats of 0.375 s fill the length
    // exactly.
    beats = cycles * 4 * chordBeats;
    const double beat = len / beats;

    int tune = 5 + rng.below(3);  // index into two octaves of the scale
    // Every five indexes are one octave. With key 60, index 7 is 60 + 12 + 4 = 76.
    auto scaleMidi = [&](int idx) { return key + 12 * (idx / 5) + kPentatonic[std::size_t(idx % 5)]; };

    for (int slot = 0; slot < 4 * cycles; ++slot) {
        const Chord& ch = prog[std::size_t(slot % 4)];
        const double t0 = slot * chordBeats * beat, span = chordBeats * beat;
        const int third = ch.minor ? 3 : 4;
        auto nearestChordTone = [&](int from) {
            // Looks outward from the given index and tries the lower neighbour first; ten steps
            // reach every index from any start.
            for (int d = 0; d < 10; ++d)
                for (int idx : {from - d, from + d}) {
                    if (idx < 0 || idx > 9) continue;
                    // Semitones above the chord root; 120 keeps the dividend positive. Index 0
                    // over root 9 gives 111 % 12 = 3, the third of a minor chord.
                    int rel = (scaleMidi(idx) - key - ch.root + 120) % 12;
                    if (rel == 0 || rel == third || rel == 7) return idx;
                }
            return from;
        };

        // Long ramps in proportion to the chord let each pad chord swell and fade within its own
        // span.
        for (int iv : {0, third, 7})
            c.note(t0, span, midiHz(key - 12 + ch.root + iv), 0.06, kSoft, {span * 0.25, span * 0.3});

        const int bassRoot = key - 24 + ch.root;
        // Chords of four beats get a second bass note at the half, either the root again or the
        // fifth above it.
        if (chordBeats >= 4) {
            c.note(t0, 1.9 * beat, midiHz(bassRoot), 0.28, kBass, {0.015, 0.08});
            c.note(t0 + 2 * beat, 1.9 * beat, midiHz(bassRoot + (rng.below(2) ? 7 : 0)), 0.24, kBass, {0.015, 0.08});
        } else {
            c.note(t0, 0.95 * span, midiHz(bassRoot), 0.28, kBass, {0.015, 0.08});
        }

        for (int b = 0; b < chordBeats; ++b) {
            const double tb = t0 + b * beat;
            static constexpr std::array<int, 7> kSteps = {-2, -1, -1, 0, 1, 1, 2};
            tune = std::clamp(tune + rng.pick(kSteps), 0, 9);
            if (b == 0) {
                tune = nearestChordTone(tune);  // the tune lands on the chord at each change
            } else if (rng.unit() < 0.25) {
                // The tune has already moved, so it carries on from the new position after the
                // rest.
                continue;  // a rest
            }
            NoteShape mallet{0.006, 0.05};
            if (b > 0 && rng.unit() < 0.25) {
                c.note(tb, 0.45 * beat, midiHz(scaleMidi(tune)), 0.2, kMallet, mallet);
                // At either end of the scale the clamp can make this the same note again.
                int next = std::clamp(tune + (rng.below(2) ? 1 : -1), 0, 9);
                c.note(tb + 0.5 * beat, 0.45 * beat, midiHz(scaleMidi(next)), 0.18, kMallet, mallet);
                tune = next;
            } else {
                c.note(tb, 0.9 * beat, midiHz(scaleMidi(tune)), 0.22, kMallet, mallet);
            }
        }
    }
}

void render(Canvas& c, std::string_view timbre) {
    auto colon = timbre.find(':');
    std::string_view kind = timbre.substr(0, colon);
    std::string_view arg = colon == std::string_view::npos ? std::string_view{} : timbre.substr(colon + 1);
    // Kept apart from arg, so a kind that takes no argument is refused whenever a colon follows
    // it: "click:2" falls back to the soft tone.
    bool hasArg = colon != std::string_view::npos;

    bool ok = true;
    if (kind == "tone") ok = tone(c, arg);
    else if (kind == "chord") ok = chord(c, arg);
    else if (kind == "sweep") ok = sweep(c, arg);
    else if (kind == "melody") ok = melody(c, arg);
    else if (kind == "music") music(c, arg);
    else if (hasArg) ok = false;
    else if (kind == "noise") {
        Rng rng(3);
        c.noise(0, c.seconds(), 0.8, 0.35, {0.01, 0.05}, rng);
    } else if (kind == "kiss") kiss(c);
    else if (kind == "click") click(c);
    else if (kind == "buzz") buzz(c);
    else if (kind == "chime") chime(c);
    else if (kind == "fanfare") fanfare(c);
    else ok = false;
    // An unknown kind or a refused argument still gives an audible sound.
    if (!ok) softTone(c);
}

// Forces silence at both ends, so a pass can be restarted or cut at its end without a click,
// and guards the range.
void finish(std::vector<float>& s, int rate) {
    const double in = 0.002 * rate, out = 0.01 * rate;
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The gain is 0 at the first and last sample, rises over 2 ms and falls over 10 ms. At a
        // rate of 44100 that is about 88 and 441 samples.
        double g = std::min({1.0, double(i) / in, double(n - 1 - i) / out});
        s[i] = std::clamp(float(s[i] * g), -1.0f, 1.0f);
    }
}

}  // namespace

std::vector<float> synthesize(const SoundAsset& asset, int rate) {
    // Written as a negated test so that a duration that is not a number also returns nothing.
    if (rate <= 0 || !(asset.durationMs > 0)) return {};
    double ms = std::min(asset.durationMs, kMaxPassMs);
    Canvas canvas(std::size_t(std::llround(ms * rate / 1000.0)), rate);
    // A very short duration can round to no samples at all, such as 0.01 ms at 44100. Leaving here
    // means render always has a length above zero to divide.
    if (canvas.samples().empty()) return {};
    render(canvas, asset.timbre);
    finish(canvas.samples(), rate);
    // samples() returns a reference, so without the move the whole buffer would be copied.
    return std::move(canvas.samples());
}

}  // namespace pg::detail
