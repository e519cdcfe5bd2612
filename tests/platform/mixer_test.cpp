/*
 * Tests the Mixer without waiting for real time. start() returns a channel id, and the timing
 * calls take a clock reading in microseconds, so a test asks for the position at whatever moment
 * it likes. The mixer is one shared instance, so the fixture resets it before and after each test.
 * The second half passes timbre strings to detail::synthesize() and judges the samples by length,
 * loudness and the number of zero crossings.
 */
#include "pg/services/mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace pg {
namespace {

// What endTimeUs() gives for a channel that was stopped early or is not known.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kT0 = 5'000'000;  // an arbitrary clock reading; nothing may assume 0
constexpr int kRate = 22050;

std::shared_ptr<const SoundAsset> asset(double durationMs, std::string name = "Beep") {
    return std::make_shared<const SoundAsset>(SoundAsset{std::move(name), durationMs, "tone:440", 0.5});
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer.reset();
        mixer.recordHistory(true);
    }
    void TearDown() override { mixer.reset(); }
    Mixer& mixer = Mixer::instance();
};

TEST_F(MixerTest, PositionFollowsTheClockAndStopsAtTheEnd) {
    struct Case {
        double fromMs;
        std::int64_t elapsedUs;
        double positionMs;
        bool playing;
    };
    // The end is exclusive: at exactly 1,000,000 us the sound is over. A start of -50 or NaN
    // counts as 0, so 10,000 us later the first is at 10 ms, and a start of 2000 is pulled back to
    // the length of 1000 and is over at once.
    const Case cases[] = {
        {0, 0, 0, true},          {0, 250'000, 250, true},   {0, 999'999, 999.999, true},
        {0, 1'000'000, 1000, false}, {0, 9'000'000, 1000, false}, {400, 0, 400, true},
        {400, 100'000, 500, true}, {400, 600'000, 1000, false}, {-50, 10'000, 10, true},
        {2000, 0, 1000, false},    {std::nan(""), 1000, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.fromMs << " after " << c.elapsedUs << " us");
        auto id = mixer.start(asset(1000), c.fromMs, 1, 0, kT0);
        EXPECT_DOUBLE_EQ(mixer.positionMs(id, kT0 + c.elapsedUs), c.positionMs);
        EXPECT_EQ(mixer.isPlaying(id, kT0 + c.elapsedUs), c.playing);
        mixer.release(id);
    }
}

TEST_F(MixerTest, EndTimeIsWhenTheRestOfThePassRunsOut) {
    EXPECT_EQ(mixer.endTimeUs(mixer.start(asset(1000), 0, 1, 0, kT0)), kT0 + 1'000'000);
    EXPECT_EQ(mixer.endTimeUs(mixer.start(asset(1000), 400, 1, 0, kT0)), kT0 + 600'000);
    EXPECT_EQ(mixer.endTimeUs(mixer.start(asset(1000), 1000, 1, 0, kT0)), kT0);
    // A fractional length ends on the first whole microsecond at or after it.
    auto id = mixer.start(asset(0.0015), 0, 1, 0, kT0);
    // 0.0015 ms is 1.5 us, which rounds up to 2, so the sound still plays at 1 us.
    EXPECT_EQ(mixer.endTimeUs(id), kT0 + 2);
    EXPECT_TRUE(mixer.isPlaying(id, kT0 + 1));
    EXPECT_FALSE(mixer.isPlaying(id, kT0 + 2));
    // A sound with no length is over as soon as it starts.
    auto empty = mixer.start(asset(-5), 0, 1, 0, kT0);
    EXPECT_FALSE(mixer.isPlaying(empty, kT0));
    EXPECT_EQ(mixer.positionMs(empty, kT0), 0);
}

TEST_F(MixerTest, StopFreezesThePosition) {
    auto id = mixer.start(asset(1000), 100, 1, 0, kT0);
    mixer.stop(id, kT0 + 300'000);
    EXPECT_FALSE(mixer.isPlaying(id, kT0 + 300'000));
    // Started at 100 ms and stopped 300 ms later, the channel stays at 400 however far the clock
    // moves on.
    EXPECT_DOUBLE_EQ(mixer.positionMs(id, kT0 + 300'000), 400);
    EXPECT_DOUBLE_EQ(mixer.positionMs(id, kT0 + 60'000'000), 400);
    EXPECT_EQ(mixer.endTimeUs(id), kNever);

    // Stopping again, or stopping a pass that already completed, changes and records nothing.
    mixer.stop(id, kT0 + 500'000);
    EXPECT_DOUBLE_EQ(mixer.positionMs(id, kT0 + 500'000), 400);
    auto done = mixer.start(asset(1000), 0, 1, 0, kT0);
    // The pass ended at one second, so a stop at two seconds comes too late: the end time stays
    // and the position remains at the full length.
    mixer.stop(done, kT0 + 2'000'000);
    EXPECT_EQ(mixer.endTimeUs(done), kT0 + 1'000'000);
    EXPECT_DOUBLE_EQ(mixer.positionMs(done, kT0 + 2'000'000), 1000);
    EXPECT_EQ(mixer.history().size(), 3u);  // two starts and the first stop
}

TEST_F(MixerTest, VolumeIsPerChannelAndClamped) {
    auto snd = asset(1000);
    auto a = mixer.start(snd, 0, 0.25, 0, kT0);
    auto b = mixer.start(snd, 0, 3.0, 0, kT0);
    // NaN needs its own handling, because both comparisons of a plain clamp are false for it and
    // it would pass through unchanged. Here it ends up as silence.
    auto c = mixer.start(snd, 0, std::nan(""), 0, kT0);
    EXPECT_DOUBLE_EQ(mixer.volume(a), 0.25);
    EXPECT_DOUBLE_EQ(mixer.volume(b), 1.0);
    EXPECT_DOUBLE_EQ(mixer.volume(c), 0.0);

    mixer.setVolume(a, 0.75);
    EXPECT_DOUBLE_EQ(mixer.volume(a), 0.75);
    EXPECT_DOUBLE_EQ(mixer.volume(b), 1.0);  // the same sound in another channel is untouched
    mixer.setVolume(b, -1);
    EXPECT_DOUBLE_EQ(mixer.volume(b), 0.0);
    // Volume never moves the clock.
    EXPECT_DOUBLE_EQ(mixer.positionMs(a, kT0 + 100'000), 100);
}

TEST_F(MixerTest, GlobalVolumeIsClampedAndResetRestoresIt) {
    EXPECT_DOUBLE_EQ(mixer.globalVolume(), 1.0);
    const std::pair<double, double> cases[] = {{0.3, 0.3}, {0, 0}, {7, 1}, {-2, 0}, {std::nan(""), 0}};
    for (auto [in, out] : cases) {
        mixer.setGlobalVolume(in);
        EXPECT_DOUBLE_EQ(mixer.globalVolume(), out) << in;
    }
    mixer.reset();
    EXPECT_DOUBLE_EQ(mixer.globalVolume(), 1.0);
}

TEST_F(MixerTest, HistoryRecordsStartsAndStops) {
    auto id = mixer.start(asset(2000, "TitleSound"), 250, 0.5, -1, kT0);
    // A volume change adds no record of its own, but the stop record below carries the new 0.2.
    // Its position is the start offset of 250 plus 500 ms played.
    mixer.setVolume(id, 0.2);
    mixer.stop(id, kT0 + 500'000);
    mixer.start(asset(300, "Click"), 0, 1, 0, kT0 + 600'000);
    const std::vector<Mixer::Record> want = {
        {"TitleSound", "start", 250, 0.5, kT0},
        {"TitleSound", "stop", 750, 0.2, kT0 + 500'000},
        {"Click", "start", 0, 1, kT0 + 600'000},
    };
    EXPECT_EQ(mixer.history(), want);
    mixer.clearHistory();
    EXPECT_TRUE(mixer.history().empty());

    // The program never switches it on, so a long run keeps nothing.
    mixer.recordHistory(false);
    mixer.stop(mixer.start(asset(300, "Click"), 0, 1, 0, kT0), kT0 + 100'000);
    EXPECT_TRUE(mixer.history().empty());
}

TEST_F(MixerTest, UnknownAndReleasedIdsAreHarmless) {
    auto id = mixer.start(asset(1000), 0, 1, 0, kT0);
    mixer.release(id);
    // Without a sound no channel is made: the result is 0, which never names a channel, and
    // nothing goes into the history. That is why the count below is 1, for the first start alone.
    EXPECT_EQ(mixer.start(nullptr, 0, 1, 0, kT0), 0u);
    for (Mixer::ChannelId gone : {id, Mixer::ChannelId(0), Mixer::ChannelId(999999)}) {
        mixer.stop(gone, kT0);
        mixer.setVolume(gone, 1);
        EXPECT_FALSE(mixer.isPlaying(gone, kT0));
        EXPECT_EQ(mixer.positionMs(gone, kT0), 0);
        EXPECT_EQ(mixer.endTimeUs(gone), kNever);
        EXPECT_EQ(mixer.volume(gone), 0);
    }
    EXPECT_EQ(mixer.history().size(), 1u);
    // Ids are never handed out twice, not even across a reset.
    mixer.reset();
    // An id kept from before the reset therefore cannot come to mean a newer channel.
    EXPECT_GT(mixer.start(asset(1000), 0, 1, 0, kT0), id);
}

// The variable is set only around openDevice(), which has to see it during that call, and is
// removed again so that later tests do not inherit it.
TEST_F(MixerTest, NoAudioSwitchKeepsTheMixerSilent) {
    ::setenv("PETALGROVE_NO_AUDIO", "1", 1);
    EXPECT_FALSE(mixer.openDevice());
    ::unsetenv("PETALGROVE_NO_AUDIO");
    EXPECT_FALSE(mixer.hasDevice());
}

// --- synthesis ---

std::vector<float> synth(const std::string& timbre, double ms = 1000, int rate = kRate) {
    return detail::synthesize(SoundAsset{"S", ms, timbre, 0.5}, rate);
}

// Root mean square of the samples in a half-open range, used as a measure of loudness. The default
// end is the largest size_t and is cut to the sample count, and an empty range gives 0 instead of
// dividing by zero.
double rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = std::size_t(-1)) {
    to = std::min(to, s.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// Counts sign changes between neighbouring samples. Zero counts as positive, so silence yields
// none, and the count divided by twice the duration approximates the pitch.
int zeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// One well-formed example of each kind. A new kind belongs here too, so that the checks on
// loudness, range and silent ends cover it.
const char* const kEveryKind[] = {
    "tone:440", "chord:440,550,660", "sweep:300-900", "noise", "melody:C4 E4 G4 C5", "kiss",
    "click",    "buzz",              "chime",         "fanfare", "music:7",
};

TEST(MixerSynthTest, EveryKindIsAudibleBoundedAndStartsAndEndsInSilence) {
    // Made with the longer of the two lengths, because a 40 ms result would differ from it by size
    // alone and prove nothing.
    const auto fallback = synth("no such timbre", 1500);
    for (const char* timbre : kEveryKind) {
        for (double ms : {40.0, 1500.0}) {
            SCOPED_TRACE(testing::Message() << timbre << " for " << ms << " ms");
            auto s = synth(timbre, ms);
            // At 22050 samples a second, 40 ms gives 882 samples and 1500 ms gives 33,075.
            ASSERT_EQ(s.size(), std::size_t(std::llround(ms * kRate / 1000)));
            EXPECT_GT(rms(s), 0.01);
            // An ASSERT stops at the first bad sample instead of reporting thousands. A NaN fails
            // it too.
            for (float v : s) ASSERT_TRUE(v >= -1 && v <= 1) << v;
            EXPECT_EQ(s.front(), 0.0f);
            EXPECT_EQ(s.back(), 0.0f);
            if (ms == 1500.0) {
                EXPECT_NE(s, fallback) << "fell back to the soft tone";
            }
        }
    }
}

TEST(MixerSynthTest, MalformedTimbresGiveTheSoftTone) {
    const auto fallback = synth("");
    EXPECT_GT(rms(fallback), 0.01);
    // A number can be refused for its range, as with tone:5 and tone:20000, and one bad part
    // spoils the whole timbre, as in "chord:440,x" and "melody:C4 H2".
    for (const char* bad : {"tone:abc", "tone:", "tone:5", "tone:20000", "chord:", "chord:440,x",
                            "sweep:300", "sweep:a-b", "melody:", "melody:C4 H2", "noise:loud", "whistle"})
        EXPECT_EQ(synth(bad), fallback) << bad;
}

TEST(MixerSynthTest, ToneAndSweepHaveTheirPitch) {
    // A sine at f crosses zero 2f times a second.
    auto tone = synth("tone:441");
    EXPECT_NEAR(zeroCrossings(tone, 0, tone.size()), 2 * 441, 4);

    auto sweep = synth("sweep:300-900");
    const std::size_t tenth = sweep.size() / 10;
    int early = zeroCrossings(sweep, 0, tenth), late = zeroCrossings(sweep, sweep.size() - tenth, sweep.size());
    // A steady 300 Hz would cross zero 60 times in this tenth of a second, and the 6% rise makes
    // that about 64. The last tenth runs close to 900 Hz, hence more than 2.5 times as many
    // crossings.
    EXPECT_NEAR(early, 2 * 300 * 0.1 * 1.06, 8);  // the first tenth averages ~6% above 300 Hz
    EXPECT_GT(late, 2.5 * early);
}

TEST(MixerSynthTest, MelodySpreadsNotesEvenlyAndRestsAreSilent) {
    auto s = synth("melody:C4 - G4 -", 2000);
    // Four entries share 2000 ms, so each note or rest gets 500 ms, or 11,025 samples.
    const std::size_t q = s.size() / 4;
    EXPECT_GT(rms(s, 0, q), 0.05);
    EXPECT_LT(rms(s, q, 2 * q), 1e-6);
    EXPECT_GT(rms(s, 2 * q, 3 * q), 0.05);
    EXPECT_LT(rms(s, 3 * q, s.size()), 1e-6);
    // G4 is higher than C4.
    EXPECT_GT(zeroCrossings(s, 2 * q, 3 * q), zeroCrossings(s, 0, q));
}

TEST(MixerSynthTest, MusicIsDeterminedByItsSeed) {
    auto s = synth("music:lagoon", 4000);
    // Equal output from a second call shows that no random state carries over between calls.
    EXPECT_EQ(s, synth("music:lagoon", 4000));
    EXPECT_NE(s, synth("music:meadow", 4000));
    // Something plays throughout, not just at the start.
    for (int part = 0; part < 4; ++part) EXPECT_GT(rms(s, part * s.size() / 4, (part + 1) * s.size() / 4), 0.01);
}

TEST(MixerSynthTest, LengthIsCappedAndEmptyInputsGiveNothing) {
    // A request for 120 seconds is cut to 60, which is 1,323,000 samples at this rate.
    EXPECT_EQ(synth("click", 120'000).size(), std::size_t(60 * kRate));
    EXPECT_TRUE(synth("tone:440", 0).empty());
    EXPECT_TRUE(synth("tone:440", -10).empty());
    EXPECT_TRUE(synth("tone:440", std::nan("")).empty());
    EXPECT_TRUE(synth("tone:440", 1000, 0).empty());
}

}  // namespace
}  // namespace pg
