/*
 * Plays sounds on the harness's simulated clock and checks what a channel reports as that clock
 * advances. Art parsed from JSON supplies the sounds, and lookup by name goes through the current
 * domain. The outcome is read from four places: the channel itself, the times at which soundEnded
 * arrives, the mixer's history of starts and stops, and the count of playing channels. A channel
 * that runs out sends the event; one that is stopped, directly or by its domain's teardown, does
 * not.
 */
#include "pg/services/sound.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "harness.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/tweens.hpp"

using namespace pg;

namespace {

constexpr const char* kArt = R"({"sounds": {"Beep": {"duration": 1000, "timbre": "tone:440"}}})";

// Clock times at which soundEnded reached a channel.
struct EndLog {
    // Keeping times instead of a counter lets one comparison check both how often the event came
    // and exactly when.
    std::vector<std::int64_t> at;
    void watch(SoundChannel& ch) {
        // The lambda holds this log's address, so the log must stay in place for as long as the
        // channel can still send.
        ch.listen(events::soundEnded, Handler::token(this, "end", [this](Event&) { at.push_back(Runtime::get().now()); }));
    }
};

// Flattens the history to "name action" strings in order. Volume is left out, so a test that cares
// about it reads the history itself.
std::vector<std::string> mixerLog() {
    std::vector<std::string> out;
    for (const auto& r : Mixer::instance().history()) out.push_back(r.name + " " + r.what);
    return out;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { h.art(kArt); }
    pgtest::Harness h;
};

TEST_F(SoundTest, PositionFollowsTheClockCapsAtTheEndAndFreezesOnStop) {
    auto beep = Sound::byName("Beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->name(), "Beep");
    EXPECT_DOUBLE_EQ(beep->length(), 1000);
    h.ms(123);   // nothing may assume the clock starts at 0

    // Playback starts 200 into the sound, so 300 ms later the position is 500. A further 5000 ms
    // would give 5500, which is capped at the length of 1000.
    auto ch = beep->play(200);
    EXPECT_EQ(ch->soundName(), "Beep");
    EXPECT_DOUBLE_EQ(ch->position(), 200);
    h.ms(300);
    EXPECT_DOUBLE_EQ(ch->position(), 500);
    EXPECT_TRUE(ch->playing());
    h.ms(5000);
    EXPECT_DOUBLE_EQ(ch->position(), 1000);
    EXPECT_FALSE(ch->playing());

    auto stopped = beep->play();
    h.ms(250);
    stopped->stop();
    // Time goes on after the stop, yet the position must stay at the 250 reached by then.
    h.ms(400);
    EXPECT_DOUBLE_EQ(stopped->position(), 250);
    EXPECT_FALSE(stopped->playing());
}

TEST_F(SoundTest, EndsExactlyAtTheEndTimeEvenWhenDroppedAndNeverAfterAStop) {
    auto beep = Sound::byName("Beep");
    EndLog kept, dropped, stopped;
    h.ms(10);
    // The runtime's clock counts microseconds. Starting at 10,000 with 600 ms left, this channel
    // ends at 610,000; the one played from the beginning ends at 1,010,000.
    auto a = beep->play(400);
    kept.watch(*a);
    {
        auto b = beep->play();   // only its end task holds it
        dropped.watch(*b);
    }
    auto c = beep->play();
    stopped.watch(*c);
    h.ms(100);
    c->stop();
    // The second stop must do nothing: the mixer log below holds a single "Beep stop".
    c->stop();

    // One microsecond before the first end, nothing may have been sent.
    h.runtime().runUntil(609'999);
    EXPECT_TRUE(kept.at.empty());
    // One long step passes both ends, and each handler must still see its own end time as now(),
    // not the time where the step finishes.
    h.ms(3000);
    EXPECT_EQ(kept.at, std::vector<std::int64_t>{610'000});
    EXPECT_EQ(dropped.at, std::vector<std::int64_t>{1'010'000});
    EXPECT_TRUE(stopped.at.empty());
    // The dropped channel was mixed to its end: started, never stopped.
    EXPECT_EQ(mixerLog(), (std::vector<std::string>{"Beep start", "Beep start", "Beep start", "Beep stop"}));
}

TEST_F(SoundTest, StoppingOrDroppingInsideTheEndHandlerIsSafe) {
    auto beep = Sound::byName("Beep");
    auto ch = beep->play();
    int ends = 0;
    ch->listen(events::soundEnded, Handler::token(&ends, "end", [&](Event&) {
        ++ends;
        ch->stop();
        ch.reset();   // the last outside reference goes while the channel is sending
    }));
    // Runs well past the 1000 ms length, so a second event caused by the stop inside the handler
    // would show in the count.
    h.ms(2000);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(SoundChannel::playingCount(), 0);
}

TEST_F(SoundTest, VolumeIsCopiedAtStartAndWritableWhilePlaying) {
    auto beep = Sound::byName("Beep");
    auto ch = beep->play(0, 0.8);
    EXPECT_DOUBLE_EQ(ch->volume(), 0.8);
    h.ms(100);
    ch->setVolume(0.3);
    EXPECT_DOUBLE_EQ(ch->volume(), 0.3);
    // A fade through the domain's tweens, as a sound manager does it.
    Tweens& tweens = Domain::current().tweens();
    // Both lambdas hold a shared pointer, so the tween keeps the channel alive. The fade goes from
    // 0.3 to 0 in 0.5 s; halfway, at 250 ms, a linear ease gives 0.15.
    tweens.value(
        ch.get(), [ch] { return ch->volume(); }, [ch](double v) { ch->setVolume(v); }, 0, 0.5, {Ease::Linear});
    h.ms(250);
    EXPECT_NEAR(ch->volume(), 0.15, 0.02);
    ch->stop();
    tweens.killOf(ch.get());   // the host's engine outlives the test
    // The stop entry must carry the faded volume, not the 0.8 the channel started with.
    const auto& last = Mixer::instance().history().back();
    EXPECT_EQ(last.what, "stop");
    EXPECT_NEAR(last.volume, ch->volume(), 1e-9);
}

TEST_F(SoundTest, DomainTeardownStopsItsChannelsAndSendsNothing) {
    auto module = std::make_unique<Domain>("m", &Domain::host());
    module->setArt(ArtLibrary::parse(R"({"sounds": {"Music": {"duration": 5000, "timbre": "tone:220"}}})", "m.json"));
    std::shared_ptr<SoundChannel> held;
    EndLog ends;
    {
        // While the scope lasts, the module is the current domain, so the lookup uses its art and
        // the channels started here belong to it.
        Domain::Scope scope(*module);
        ASSERT_FALSE(Sound::byName("Beep"));   // the host's art is not the module's
        auto music = Sound::byName("Music");
        ASSERT_TRUE(music);
        held = music->play();
        // The returned channel is discarded but goes on playing, which is why two are counted
        // below.
        music->play();
    }
    ends.watch(*held);   // a host listener: teardown does not remove it, only the stop silences it
    EXPECT_EQ(SoundChannel::playingCount(), 2);
    h.ms(1000);
    module->teardown();
    EXPECT_FALSE(held->playing());
    EXPECT_DOUBLE_EQ(held->position(), 1000);
    EXPECT_EQ(SoundChannel::playingCount(), 0);
    // The module must own nothing any more, even though the test still holds one of the channels.
    EXPECT_EQ(module->ownedCount(), 0u);
    // Goes far beyond the 5000 ms length, so an end task that survived the teardown would have
    // fired.
    h.ms(10000);
    EXPECT_TRUE(ends.at.empty());
    EXPECT_EQ(mixerLog(), (std::vector<std::string>{"Music start", "Music start", "Music stop", "Music stop"}));
}

TEST_F(SoundTest, UnknownNamesGiveNoSound) {
    EXPECT_FALSE(Sound::byName("Nope"));
    Domain bare("bare", &Domain::host());
    Domain::Scope scope(bare);
    EXPECT_FALSE(Sound::byName("Beep"));   // a domain without art
}

TEST_F(SoundTest, AtMost32ChannelsPlayAtOnce) {
    auto beep = Sound::byName("Beep");
    std::vector<std::shared_ptr<SoundChannel>> chans;
    for (int i = 0; i < SoundChannel::kMaxPlaying; ++i) {
        chans.push_back(beep->play());
        ASSERT_TRUE(chans.back()) << i;
    }
    // At the limit play() returns null; it does not cut off an older channel to make room.
    EXPECT_FALSE(beep->play());
    // Stopping frees one place at once, although the vector still holds the channel. The next play
    // takes it and the one after is refused again.
    chans[5]->stop();
    auto again = beep->play();
    ASSERT_TRUE(again);
    EXPECT_FALSE(beep->play());
    h.ms(1000);   // every pass ends: the channels are free while still held
    EXPECT_EQ(SoundChannel::playingCount(), 0);
    EXPECT_TRUE(beep->play());
}

}  // namespace
