/*
 * Plays scripted sequences of sounds through the shared sound manager on a headless stage, then
 * compares two strings: the names still listed and the mixer's history of starts and stops. A
 * table of cases goes through a small step interpreter, while separate tests cover the mute flag,
 * the debug traces and the fading configuration. Time is advanced by the wait steps and the
 * harness clock, so positions can be compared to the millisecond. The manager's settings are
 * statics, which is why the tests build on a fixture that resets them before and after.
 */
#include "kit/sound_manager.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pg/base/log.hpp"
#include "sound_fixture.hpp"

namespace {

// The durations decide the arithmetic of the cases: a change to one shifts the ends and next
// passes the expected strings rely on. NotASound is in the library, but as a symbol, so it tests a
// name that exists without being a sound.
constexpr const char* kArt = R"({
  "sounds": {
    "Music": {"duration": 4000, "timbre": "music:1"},
    "Other": {"duration": 3000, "timbre": "music:2"},
    "Fx": {"duration": 500, "timbre": "click"},
    "Fx2": {"duration": 800, "timbre": "chime"}
  },
  "symbols": {"NotASound": {"frames": 1}}
})";

struct Case {
    const char* name;
    const char* steps;    // "play N" (loop), "once N", "remove N", "clear", "mute", "unmute",
                          // "wait MS", "volume V" (writes the shared setting), "busy" (no channels left)
    const char* listed;   // the manager's list at the end
    // A pass that runs to its end writes no stop, so "-N@ms" means the sound was cut short. A
    // loop's next pass appears as another start at 0.
    const char* mixed;    // starts "N@ms/vol" and stops "-N@ms"
};

// The times in the expected strings are positions within the sound, not clock times. In the case
// with mute at 1000 and unmute at 2000, the last restart plays from 2000 to Music's end at 4000;
// the final wait of 2000 reaches exactly that point, so the next pass starts with "Music@0/1".
const Case kCases[] = {
    {"a loop asked for twice plays once", "play Music; wait 100; play Music", "Music", "Music@0/1"},
    {"a one-shot asked for while it plays is not restarted, and plays from 0 once it ended",
     "once Fx; wait 200; once Fx; wait 300; once Fx", "Fx", "Fx@0/1 Fx@0/1"},
    {"a one-shot of a playing loop leaves the loop looping", "play Music; wait 100; once Music; wait 3900", "Music",
     "Music@0/1 Music@0/1"},
    {"removing all stops every sound; playing one again starts it from 0",
     "play Music; play Other; once Fx; once Fx2; wait 100; clear; play Music", "Music",
     "Music@0/1 Other@0/1 Fx@0/1 Fx2@0/1 -Music@100 -Other@100 -Fx@100 -Fx2@100 Music@0/1"},
    {"switching music stops an effect still playing", "play Music; once Fx; wait 100; clear; play Other", "Other",
     "Music@0/1 Fx@0/1 -Music@100 -Fx@100 Other@0/1"},
    {"mute and unmute restart every sound where it stands", "play Music; play Other; once Fx2; wait 250; mute; wait 250; unmute",
     "Music,Other,Fx2",
     "Music@0/1 Other@0/1 Fx2@0/1 -Music@250 Music@250/0 -Other@250 Other@250/0 -Fx2@250 Fx2@250/0 "
     "-Music@500 Music@500/1 -Other@500 Other@500/1 -Fx2@500 Fx2@500/1"},
    {"a restart keeps whole milliseconds only", "play Music; wait 250.6; mute", "Music", "Music@0/1 -Music@250.6 Music@250/0"},
    {"muting with nothing listed makes the next sound start silent", "mute; play Music; wait 100; unmute", "Music",
     "Music@0/0 -Music@100 Music@100/1"},
    {"a loop starts again from 0 after a mute and unmute in mid-pass",
     "play Music; wait 1000; mute; wait 1000; unmute; wait 2000", "Music",
     "Music@0/1 -Music@1000 Music@1000/0 -Music@2000 Music@2000/1 Music@0/1"},
    {"a loop's next pass takes the shared volume as it stands", "play Music; volume 0.5; wait 4000", "Music",
     "Music@0/1 Music@0/0.5"},
    {"a one-shot leaves the list when it ends", "play Music; once Fx; wait 500", "Music", "Music@0/1 Fx@0/1"},
    {"removing a sound and playing it again starts it from 0", "play Music; wait 300; remove Music; play Music", "Music",
     "Music@0/1 -Music@300 Music@0/1"},
    {"removing what is not listed changes nothing", "play Music; remove Other", "Music", "Music@0/1"},
    {"names of no library sound are ignored", "play Nope; once NotASound; remove Nope; remove NotASound", "", ""},
    {"a sound the platform gave no channel stays listed and silent, and mute leaves it alone",
     "busy; play Music; mute; unmute; play Music; wait 5000", "Music", ""},
    {"a silent sound still leaves through remove", "busy; play Music; remove Music", "", ""},
};

class SoundManagerCases : public kittest::SoundFixture, public ::testing::WithParamInterface<Case> {
protected:
    // Splits the script at semicolons; reading words with >> drops the space after each one and
    // leaves arg empty for verbs that take none. FAIL returns from the enclosing function, which
    // must therefore return void, so an unknown verb ends the script there while the caller's
    // comparisons still run.
    void run(const std::string& steps) {
        std::stringstream in(steps);
        std::string step;
        while (std::getline(in, step, ';')) {
            std::stringstream words(step);
            std::string verb, arg;
            words >> verb >> arg;
            if (verb == "play") sm().playSound(arg, true);
            else if (verb == "once") sm().playSound(arg, false);
            else if (verb == "remove") sm().removeSound(arg);
            else if (verb == "clear") sm().removeAllSounds();
            else if (verb == "mute") sm().muteAllMusic();
            else if (verb == "unmute") sm().unMuteAllMusic();
            else if (verb == "wait") h.ms(std::stod(arg));
            else if (verb == "volume") kit::SoundManager::soundVolume.volume = std::stod(arg);
            else if (verb == "busy") occupyEveryChannel();
            else FAIL() << "unknown step " << verb;
        }
    }
    // Starts Other directly, past the manager, until the channel limit is reached, so the fillers
    // never enter the manager's list.
    void occupyEveryChannel() {
        auto filler = pg::Sound::byName("Other");
        while (pg::SoundChannel::playingCount() < pg::SoundChannel::kMaxPlaying) held.push_back(filler->play());
        // Drops the fillers' own starts from the history; otherwise they would show up in the
        // expected mixer string.
        pg::Mixer::instance().clearHistory();
    }
    std::vector<std::shared_ptr<pg::SoundChannel>> held;
};

// The art has to be set before the script runs, since the steps look sounds up by name. The trace
// carries the case's sentence, because the generated test name holds just its index, such as case0
// for the first row.
TEST_P(SoundManagerCases, Behaves) {
    SCOPED_TRACE(GetParam().name);
    h.art(kArt);
    run(GetParam().steps);
    EXPECT_EQ(listed(), GetParam().listed);
    EXPECT_EQ(mixed(), GetParam().mixed);
}

INSTANTIATE_TEST_SUITE_P(SoundManager, SoundManagerCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

class SoundManagerTest : public kittest::SoundFixture {};

// Fx lasts 500 ms, so the wait of 600 sees it out and leaves the list empty. Music then still
// starts at volume 0, which shows that the flag belongs to the manager and not to a listed sound.
TEST_F(SoundManagerTest, MuteFlagLastsThroughSoundsAndIsTheManagersOwn) {
    h.art(kArt);
    EXPECT_EQ(&kit::SoundManager::callBack(), &kit::SoundManager::callBack());
    sm().muteAllMusic();
    EXPECT_TRUE(kit::SoundManager::muteStatus);
    sm().playSound("Fx", false);
    h.ms(600);   // the one-shot ended and left
    sm().playSound("Music");
    EXPECT_TRUE(kit::SoundManager::muteStatus);
    EXPECT_EQ(mixed(), "Fx@0/0 Music@0/0");
    EXPECT_DOUBLE_EQ(pg::sound::globalVolume(), 1);   // the app-wide volume is the host's, not touched
}

TEST_F(SoundManagerTest, TracesGoToTheDebugLogUnlessTheModuleTurnsThemOff) {
    h.art(kArt);
    // Picks the manager's trace lines out of the recent log and then clears it, so a second call
    // sees only what was logged since the first.
    auto traced = [] {
        std::vector<std::string> lines;
        for (auto& l : pg::log::recent())
            if (l.rfind("instance = ", 0) == 0 || l == "matched" || l.rfind("array after", 0) == 0 || l.rfind("Removed All", 0) == 0)
                lines.push_back(l);
        pg::log::clearRecent();
        return lines;
    };
    sm().playSound("Music");
    sm().playSound("Fx", false);
    sm().removeSound("Music");
    sm().removeAllSounds();
    // Music is removed first, so both the list after the removal and the final line name Fx alone.
    EXPECT_EQ(traced(), (std::vector<std::string>{"instance = Music", "instance = Fx", "instance = Music", "matched",
                                                  "array after sound removal called = Fx", "Removed All Sounds Fx"}));

    kit::SoundManager::configure({.traces = false});
    sm().playSound("Music");
    sm().removeSound("Music");
    sm().removeAllSounds();
    EXPECT_TRUE(traced().empty());
}

// Game Frisktide's copy: muting fades the playing passes instead of restarting them.
class FadingSoundTest : public kittest::SoundFixture {
protected:
    // The fixture's constructor has already reset the configuration, so fading must be switched on
    // here, after it. The fixture's destructor puts the default back.
    FadingSoundTest() {
        kit::SoundManager::configure({.fading = true});
        h.art(kArt);
    }
    double volumeOf(std::size_t i) { return sm().inGameSound().at(i)->soundChannel()->volume(); }
};

// The mute comes at 500 ms and its fade takes two seconds, so the check at 1500 falls in mid-fade
// and the one at 2500 at its end. Other's pass ends at 3000 and Music's at 4000, which is why the
// last wait of 1500 brings both loops round once, in that order.
TEST_F(FadingSoundTest, MutingFadesEverySoundToSilenceWithoutARestart) {
    sm().playSound("Music");
    sm().playSound("Other");
    h.ms(500);
    sm().muteAllMusic();
    EXPECT_TRUE(kit::SoundManager::muteStatus);
    // The cast to a reference throws if the listed sound is of another type, so this line also
    // checks that the fading configuration creates fading sounds.
    EXPECT_EQ(dynamic_cast<kit::FadingSound&>(*sm().inGameSound().at(0)).mute(), 0);
    h.ms(1000);
    EXPECT_GT(volumeOf(0), 0);
    EXPECT_LT(volumeOf(0), 1);
    EXPECT_EQ(kit::SoundManager::soundVolume.volume, 1);   // follows when the fade ends

    sm().playSound("Fx", false);   // started during the fade: silent at once
    h.ms(1000);
    EXPECT_EQ(volumeOf(0), 0);
    EXPECT_EQ(volumeOf(1), 0);
    EXPECT_EQ(kit::SoundManager::soundVolume.volume, 0);
    EXPECT_EQ(mixed(), "Music@0/1 Other@0/1 Fx@0/0");   // no stop, no restart

    h.ms(1500);   // the loops' next passes take the shared volume, now 0
    EXPECT_EQ(mixed(), "Music@0/1 Other@0/1 Fx@0/0 Other@0/0 Music@0/0");
}

// Unmuting at 1000 must drop the first fade's ending as well as its steps. At 3000 that ending
// would be overdue; had it run, the shared volume would be 0 and the pass starting at 4000 would
// read "Music@0/0".
TEST_F(FadingSoundTest, ANewFadeCancelsOneStillRunning) {
    sm().playSound("Music");
    sm().muteAllMusic();
    h.ms(1000);
    sm().unMuteAllMusic();   // the mute fade would end at 2 s and silence the shared volume
    h.ms(2000);
    EXPECT_EQ(volumeOf(0), 1);
    EXPECT_EQ(kit::SoundManager::soundVolume.volume, 1);
    h.ms(1000);   // the next pass at 4 s is heard
    EXPECT_EQ(mixed(), "Music@0/1 Music@0/1");
}

// The removal at 500 ms must take the fade with it. Other starts then and ends its first pass at
// 3500, after the old fade's end at 2000, so a leftover fade would make its second start silent.
TEST_F(FadingSoundTest, AFadeEndsWithItsSound) {
    sm().playSound("Music");
    sm().muteAllMusic();
    h.ms(500);
    sm().removeAllSounds();
    sm().unMuteAllMusic();   // nothing listed: only the flag
    sm().playSound("Other");
    h.ms(3500);   // past the removed sound's fade and Other's first pass
    EXPECT_EQ(kit::SoundManager::soundVolume.volume, 1);
    EXPECT_EQ(mixed(), "Music@0/1 -Music@500 Other@0/1 Other@0/1");
}

}  // namespace
