// Start-up of the module: the store "1542" and its first run, the order of the volume toggle's
// mute and the title's unmute, the stage settings, the connectivity monitor, and the host's
// signals, which the game ignores.
#include "kit/game_obj.hpp"
#include "meetmuse_fixture.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"

namespace {

using mm_test::Fixture;
using MeetmuseStart = Fixture;

// Expected first-run array for one of the store's three keys. Any key other than the first two
// falls through to the completion flags, where only the first level is open, so a misspelt key
// yields those booleans instead of failing.
pg::Value defaults(const char* key) {
    if (std::string(key) == "levelScore") return pg::Value::array({0, 0, 0, 0, 0, 0});
    if (std::string(key) == "bestScore") return pg::Value::array({1000, 4920, 4870, 5100, 6510, 6000});
    return pg::Value::array({true, false, false, false, false, false});
}
// Arrays are compared as text so that a failure prints the entries, for example "7,0,0,0,0,0".
std::string text(const pg::Value& v) { return v.toText(); }

// Counts the writes of store "1542" while it lives. The hook is one global slot holding this
// object's address, so keep one counter alive at a time and don't copy it: a second would take the
// hook over, and the end of either clears it.
struct Writes {
    int n = 0;
    Writes() {
        pg::SaveStore::onWrite = [this](const std::string& name) { n += name == "1542"; };
    }
    // Without this the hook would go on pointing at a dead object and the next store write would
    // run through it.
    ~Writes() { pg::SaveStore::onWrite = nullptr; }
};

// Covers both openings on one store: the first finds nothing and writes once, the second finds a
// complete profile and must not write.
TEST_F(MeetmuseStart, AFirstRunWritesTheDefaultsOnceAndLaterRunsOnlyRead) {
    Writes writes;
    loadModule();
    EXPECT_EQ(writes.n, 1);
    auto store = pg::SaveStore::open("1542");
    EXPECT_EQ(store->get("previouslyViewed"), pg::Value(true));
    for (const char* key : {"levelScore", "bestScore", "levelCompleted"}) EXPECT_EQ(text(store->get(key)), text(defaults(key))) << key;

    // A later opening of the game reads the stored arrays into the profile and writes nothing.
    store.reset();
    // The game goes first, so that the values set below reach a store that no running game holds.
    drop();
    store = pg::SaveStore::open("1542");
    store->set("levelScore", pg::Value::array({7, 0, 0, 0, 0, 0}));
    store->close();
    // Reset after the close, so that the test's own write of the 7 is not charged to the game.
    writes.n = 0;
    startInProcess();
    EXPECT_EQ(writes.n, 0);
    // Identity, not equality: the profile holds the very array of the open store, so a change made
    // through one shows in the other.
    EXPECT_TRUE(kit::GameObj_MT8::_levelScore.sameRef(pg::SaveStore::open("1542")->get("levelScore")));
    EXPECT_EQ(text(kit::GameObj_MT8::_levelScore), "7,0,0,0,0,0");
}

// Each row seeds the store, starts the game and expects the same repaired array in the profile and
// in the store. With a marker other than true, the stored 9 is thrown away. With true, entries are
// judged singly: {9} is padded to "9,0,0,0,0,0", while in {1, "x", undefined, 4, 5, 6, 7} the two
// that are not numbers become 0 and the seventh is cut off, giving "1,0,0,4,5,6".
TEST_F(MeetmuseStart, AMarkerThatIsNotTrueCountsAsAFirstRunAndADamagedArrayIsRepairedEntryByEntry) {
    struct Case {
        pg::Value marker;
        pg::Value levelScore;
        const char* profileLevelScore;
    };
    // Each store lacks the other two arrays, so every start writes: the first-run values or a repair.
    const Case cases[] = {
        {pg::Value(), pg::Value::array({9}), "0,0,0,0,0,0"},
        {pg::Value(false), pg::Value::array({9}), "0,0,0,0,0,0"},
        {pg::Value(0), pg::Value::array({9}), "0,0,0,0,0,0"},
        {pg::Value(true), pg::Value::array({9}), "9,0,0,0,0,0"},
        {pg::Value(true), pg::Value::array({1, "x", pg::Value(), 4, 5, 6, 7}), "1,0,0,4,5,6"},
        {pg::Value(true), pg::Value("damaged"), "0,0,0,0,0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker.toText() + " " + c.levelScore.toText());
        drop();
        auto store = pg::SaveStore::open("1542");
        // Removes what the previous row's start has written, above all its true marker and the two
        // arrays this row must lack.
        store->clear();
        // An undefined marker stands for a key that is absent, so it is not set at all.
        if (!c.marker.isUndefined()) store->set("previouslyViewed", c.marker);
        store->set("levelScore", c.levelScore);
        store->close();
        // Made after the seeding has closed the store, and gone at the end of the row before the
        // next drop can write.
        Writes writes;
        startInProcess();
        EXPECT_EQ(writes.n, 1);
        EXPECT_EQ(text(kit::GameObj_MT8::_levelScore), c.profileLevelScore);
        EXPECT_EQ(text(pg::SaveStore::open("1542")->get("levelScore")), c.profileLevelScore);
        // The completion flags were absent in every row, so the defaults come out whichever way
        // the start went.
        EXPECT_EQ(text(kit::GameObj_MT8::_levelCompleted), "true,false,false,false,false,false");
    }
}

// Volumes are read from the mixer's history, which keeps the volume each sound was started with.
// If the two steps ran the other way round, the last start of the title music would be muted.
TEST_F(MeetmuseStart, TheToggleMutesBeforeTheTitleUnmutesSoTheGamePlaysWithSound) {
    loadModule();
    std::vector<double> introStarts;
    for (const auto& r : pg::Mixer::instance().history())
        if (r.what == "start" && r.name == "IntroSound_MT8") introStarts.push_back(r.volume);
    // Must stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(introStarts.empty());
    EXPECT_EQ(introStarts.back(), 1) << "the title music plays with sound";
    // The toggle stands out of sight, showing its muted picture.
    std::shared_ptr<pg::Node> vc;
    // The toggle's holder is found by the child it contains, not by a name of its own.
    for (const auto& c : moduleRoot()->children())
        if (auto clip = std::dynamic_pointer_cast<pg::Clip>(c); clip && clip->child("volumeControl")) vc = clip;
    ASSERT_TRUE(vc);
    EXPECT_EQ(vc->x(), 1000);
    EXPECT_EQ(vc->y(), -50);
    EXPECT_EQ(std::static_pointer_cast<pg::Container>(vc)->get<pg::Clip>("volumeControl")->frame(), 2);
    playTitle();
    std::string last;
    double volume = -1;
    // Keeps the name and volume of the latest start of any sound; a volume still at -1 would mean
    // that nothing had started.
    for (const auto& r : pg::Mixer::instance().history())
        if (r.what == "start") last = r.name, volume = r.volume;
    EXPECT_EQ(last, "Meetmuse_snd_MT8");
    EXPECT_EQ(volume, 1);
}

TEST_F(MeetmuseStart, SetsShowAllAndTurnsTheStageOnEveryActivation) {
    // A different mode is set first, so that Letterbox afterwards can only come from the load.
    h.stage().setScaleMode(pg::ScaleMode::Stretch);
    loadModule();
    EXPECT_EQ(h.stage().scaleMode(), pg::ScaleMode::Letterbox);
    EXPECT_EQ(std::dynamic_pointer_cast<pg::Clip>(moduleRoot())->frame(), 3);
    // Two rounds show that the root still listens after its first activation. Going to the
    // background must not turn the stage; coming back must.
    for (int i = 0; i < 2; ++i) {
        h.stage().setOrientation(pg::Orientation::UpsideDown);
        pg::App::get().deactivate();
        EXPECT_EQ(h.stage().orientation(), pg::Orientation::UpsideDown);
        pg::App::get().activate();
        EXPECT_EQ(h.stage().orientation(), pg::Orientation::RotatedRight);
    }
    // Off the stage the root leaves the orientation alone.
    slot->removeFromParent();
    // The slot has left the stage but the module is still loaded, so its root may still hear the
    // activation.
    h.stage().setOrientation(pg::Orientation::Default);
    pg::App::get().deactivate();
    pg::App::get().activate();
    EXPECT_EQ(h.stage().orientation(), pg::Orientation::Default);
}

TEST_F(MeetmuseStart, EachNetworkChangeReplacesTheMonitorAndTheFlagFollowsTheNewest) {
    startInProcess();
    using Root = meetmuse::DocumentClass_MT8;
    // The probe answers asynchronously, so the first result is awaited; the flag must be true
    // before the helper starts changing the network.
    ASSERT_TRUE(h.waitFor([] { return Root::netConnectionAvailable; })) << "the root checks at its start";
    pgtest::expectEachNetworkChangeReplacesTheMonitor(h, probe, Root::netConnectionAvailable);
}

TEST_F(MeetmuseStart, TheHostsSignalsChangeNothing) {
    loadModule();
    playTitle();
    openInterview();
    // Empties the log, so that the last check sees only what follows the signals.
    take();
    // Puts the signals in the middle of the 2.5 s slide, where a pause would show as a list that
    // arrives late.
    h.ms(1000);
    for (const char* signal : {"gamePaused", "gameResumed", "gamePaused", "gameClosed"}) h.stage().emit(signal);
    EXPECT_EQ(h.runtime().frameRate(), 24);
    // One second has passed, so this waits the remaining 1500 ms and 20 more.
    waitForList();
    EXPECT_EQ(node(entry(10))->x(), -200) << "the slide ran on";
    EXPECT_TRUE(node(entry(10))->isListening(pg::events::tap));
    EXPECT_TRUE(take().empty());
}

}  // namespace

namespace {

using MeetmuseInfo = mm_test::Fixture;

TEST_F(MeetmuseInfo, PlayAndThePagerActOnceAndTheInstructionsFollowThePointer) {
    loadModule();
    auto play = node("playBtn");
    playTitle();
    // Fires the kept button directly, as a tap by path could no longer reach it once the title is
    // left. The log below must hold each line once.
    play->emit(pg::events::tap, true);
    h.frames(4);
    EXPECT_EQ(take(), (std::vector<std::string>{"> HIDEYOYO", "MT - Start Game", "Start Screen", "> SHOWTOPBANNER"}));

    auto hint = node("inst_btn");
    EXPECT_EQ(clip("instrct")->frameLabel(), "HIDE");
    h.moveTo(hint->bounds().x + hint->bounds().width / 2, hint->bounds().y + hint->bounds().height / 2);
    EXPECT_EQ(clip("instrct")->frameLabel(), "SHOW");
    h.moveTo(10, 590);
    EXPECT_EQ(clip("instrct")->frameLabel(), "HIDE");

    auto first = node("intro.next_btn1");
    ASSERT_TRUE(tap("intro.next_btn1"));
    EXPECT_EQ(clip("intro")->frame(), 2);
    EXPECT_FALSE(first->isListening(pg::events::tap));
    auto second = node("intro.next_btn");
    ASSERT_TRUE(tap("intro.next_btn"));
    h.frames(3);
    ASSERT_EQ(section(), "QUESTION");
    h.ms(1000);
    // The same late second tap, now 1 s into the slide.
    second->emit(pg::events::tap, true);
    h.frames(4);
    EXPECT_EQ(gameClip()->frame(), 13) << "a second Next must not restart the interview";
    EXPECT_EQ(node(entry(10))->x(), 900) << "the slide runs on from where it was";
    // Together with the 1 s and the four frames this passes the 2.5 s of the slide. A slide
    // restarted by the second Next would have run for less than 1.8 s here and still be on its
    // way.
    h.ms(1600);
    EXPECT_EQ(node(entry(10))->x(), -200);
}

// One running sequence: each step starts from the panel the step before left, so the rows can't be
// reordered. The first tap after a hover is the special case, since the hover has already opened
// the panel and a plain toggle would shut it.
TEST_F(MeetmuseInfo, TapsOnTheHelpIconOpenAndCloseItsPanelAndThePointerLeavingClosesIt) {
    startInProcess();
    playTitle();
    auto icon = node("inst_btn");
    ASSERT_TRUE(icon);
    const pg::Rect r = icon->bounds();
    // The middle of the icon, and a point near the stage's lower left corner that is clear of it.
    const pg::Point on{r.x + r.width / 2, r.y + r.height / 2}, away{10, 590};
    enum Act { Over, Tap, Leave };
    struct Step { Act act; const char* panel; const char* what; };
    const Step steps[] = {
        {Over, "SHOW", "the pointer over the icon shows the panel"},
        {Tap, "SHOW", "the first tap keeps it open"},
        {Tap, "HIDE", "the second closes it"},
        {Tap, "SHOW", "a third opens it again"},
        {Leave, "HIDE", "leaving the icon closes it"},
        {Tap, "SHOW", "a finger's tap opens it"},
        {Tap, "HIDE", "and its next tap closes it"},
    };
    for (const Step& s : steps) {
        if (s.act == Over) h.moveTo(on.x, on.y);
        if (s.act == Tap) ASSERT_TRUE(h.tap(*icon)) << s.what;
        if (s.act == Leave) h.moveTo(away.x, away.y);
        EXPECT_EQ(clip("instrct")->frameLabel(), s.panel) << s.what;
    }
}

}  // namespace
