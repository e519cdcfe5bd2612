// Game modules in and out of the game area, Home and Back, and the signals the module receives.
#include <gtest/gtest.h>

#include <algorithm>

#include "ad_helper.hpp"
#include "feed_back_popup.hpp"
#include "host_scenario.hpp"
#include "package_class.hpp"
#include "pg/base/log.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"
#include "pg/runtime/module.hpp"
#include "pg/services/ads.hpp"
#include "pg/services/analytics.hpp"
#include "pg/services/dialog.hpp"
#include "pg/services/mixer.hpp"

namespace {

using host::PackageClass;
using Strings = std::vector<std::string>;

// The fixture module installed under the file names of slots 4 (Frisktide) and 7 (Meetmuse);
// the other five slots have no file.
pgscenario::ScenarioOptions withFixture() {
    // Both entries name the same library, so slots 4 and 7 run identical module code and differ
    // only in the slot that loads it.
    pgscenario::ScenarioOptions o;
    o.modules = {{"frisktide", "host_fixture_module.so"}, {"meetmuse", "host_fixture_module.so"}};
    return o;
}

// What the fixture module wrote to the debug log, without its prefix.
Strings fixtureNotes() {
    // Keeps only the lines that start with the prefix, which is 9 characters long: "fixture:
    // loaded" becomes "loaded". Tick lines are left out because they come with the passing of time
    // and would upset the checks on the last note and on whole lists.
    Strings out;
    for (auto& line : pg::log::recent())
        if (line.rfind("fixture: ", 0) == 0 && line != "fixture: tick") out.push_back(line.substr(9));
    return out;
}

// Counts whole lines equal to the tick note. Tests take the count before and after a stretch of
// time and compare the two, so ticks from earlier in the test do not matter.
int ticks() {
    auto lines = pg::log::recent();
    return int(std::count(lines.begin(), lines.end(), "fixture: tick"));
}

// Drives the fixture module by emitting an event at its root. A slot with a module must be open:
// the root is null for a slot without a file, and this would dereference it.
void command(pgscenario::HostScenario& s, const std::string& what) {
    pg::Event e("fixture");
    e.text = what;
    s.moduleRoot()->emit(e);
}

// Each test gets its own scenario, started and already standing on the menu, with no game open.
class HostGames : public ::testing::Test {
protected:
    HostGames() : s(withFixture()) {
        s.start();
        s.toMenu();
    }
    pgscenario::HostScenario s;
};

TEST_F(HostGames, MenuButtonLoadsItsModuleAt24FramesPerSecond) {
    // A rate other than 24 is set first, so the check below proves that opening the game sets the
    // rate and did not merely find it there.
    s.harness().stage().setFrameRate(10);
    ASSERT_TRUE(s.openSlot(4));
    EXPECT_EQ(s.frameLabel(), "gameScreen");
    EXPECT_EQ(s.host().levelNum(), 4);
    EXPECT_EQ(s.analytics().back(), "Open Frisktide");
    EXPECT_EQ(pg::Runtime::get().frameRate(), 24);
    EXPECT_FALSE(host::AdHelper::banner()->shown());
    ASSERT_TRUE(s.moduleRoot());
    EXPECT_EQ(s.moduleRoot()->name(), "fixtureRoot");
    EXPECT_EQ(fixtureNotes(), Strings{"frame 1 on stage yes"}) << "the root is on the stage from its first frame";
    // The search runs from the newest entry back, so it finds the last thing that happened to the
    // menu music. A search from the front would find an earlier entry, such as its start.
    auto music = std::find_if(s.sounds().rbegin(), s.sounds().rend(), [](auto& r) { return r.name == "pgv_intro"; });
    ASSERT_NE(music, s.sounds().rend());
    EXPECT_EQ(music->what, "stop") << "the menu music stops when a game opens";
    s.frames(2);
    EXPECT_EQ(fixtureNotes().back(), "loaded");
}

TEST_F(HostGames, AuthoredAreaIsFittedIntoTheGameArea) {
    ASSERT_TRUE(s.openSlot(7));
    // 400 x 300 into 800 x 480: scale 1.6, centred across.
    EXPECT_DOUBLE_EQ(s.slot()->scaleX(), 1.6);
    EXPECT_DOUBLE_EQ(s.slot()->scaleY(), 1.6);
    // The smaller of 800 / 400 = 2 and 480 / 300 = 1.6 is the scale at which the whole area fits.
    // The width becomes 400 x 1.6 = 640, and half of the remaining 160 is the offset of 80. The
    // height fills all 480, so there is no offset down.
    EXPECT_DOUBLE_EQ(s.slot()->x(), 80);
    EXPECT_DOUBLE_EQ(s.slot()->y(), 0);
    pg::Rect b = s.moduleRoot()->bounds();
    EXPECT_DOUBLE_EQ(b.x, 80);
    EXPECT_DOUBLE_EQ(b.width, 640);
    EXPECT_DOUBLE_EQ(b.height, 480);
}

TEST_F(HostGames, MissingModuleLeavesTheGameAreaEmptyAndHomeStillReturns) {
    // Slot 1 has no file, yet opening it succeeds: the host goes to the game screen and logs the
    // visit whether or not a module loads.
    ASSERT_TRUE(s.openSlot(1));
    EXPECT_EQ(s.frameLabel(), "gameScreen");
    EXPECT_EQ(s.analytics().back(), "Open Smoochquest");
    EXPECT_FALSE(s.moduleRoot());
    auto log = pg::log::recent();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](auto& l) { return l.find("Smoochquest") != std::string::npos; }));
    ASSERT_TRUE(s.tapHome());
    // The pause signal is sent even with no module there to hear it, so Home takes the same path
    // as in a working game.
    EXPECT_EQ(s.signals(), Strings{"gamePaused"});
    ASSERT_TRUE(s.answer("Yes"));
    EXPECT_EQ(s.frameLabel(), "LevelSelect");
}

TEST_F(HostGames, HomeThenNoResumesTheGame) {
    ASSERT_TRUE(s.openSlot(4));
    s.ms(2000);
    ASSERT_TRUE(s.tapHome());
    EXPECT_TRUE(PackageClass::_clickDeviceBck);
    EXPECT_EQ(s.host().homePopup()->parent(), &s.host());
    ASSERT_EQ(s.openDialogs().size(), 1u);
    EXPECT_EQ(s.openDialogs()[0].title, "");
    EXPECT_EQ(s.openDialogs()[0].message, "Do you want to select another Love Course?");
    EXPECT_EQ(s.openDialogs()[0].buttons, (Strings{"Yes", "No"}));
    int before = ticks();
    s.ms(3000);
    EXPECT_EQ(ticks(), before) << "the module paused on gamePaused";
    // Full screen is switched off by hand so that the check after the answer can see the host
    // switch it back on.
    s.harness().stage().setFullScreen(false);
    ASSERT_TRUE(s.answer("No"));
    EXPECT_FALSE(PackageClass::_clickDeviceBck);
    EXPECT_EQ(s.host().homePopup()->parent(), nullptr);
    EXPECT_TRUE(s.harness().stage().fullScreen());
    EXPECT_EQ(s.signals(), (Strings{"gamePaused", "gameResumed"}));
    Strings notes = fixtureNotes();
    // Only the last two notes matter here. On the way back the order is reversed: the flag is
    // cleared first, so the module already reads false when gameResumed reaches it.
    EXPECT_EQ(Strings(notes.end() - 2, notes.end()), (Strings{"gamePaused flag false", "gameResumed flag false"}))
        << "the module is paused before the flag is set";
    s.ms(1000);
    // One second gives exactly one tick. The three seconds spent paused are not caught up, which
    // would have added more.
    EXPECT_EQ(ticks(), before + 1);
}

TEST_F(HostGames, HomeThenYesClosesTheGameAndRestoresTheMenu) {
    ASSERT_TRUE(s.openSlot(4));
    // Holding this reference keeps the domain object alive, so it can still be asked whether it
    // was torn down once the slot has let go of it.
    pg::DomainRef domain = s.slot()->moduleDomain();   // kept for the check after the unload
    ASSERT_TRUE(domain);
    s.backend().reply("/tiles/a.png", {404, ""});
    // Counted before leaving the game, to show below that the way back to the menu does not ask
    // for the configuration again.
    std::size_t configRequests = s.requests("/games/init").size();
    ASSERT_TRUE(s.tapHome());
    s.harness().stage().setFullScreen(false);
    ASSERT_TRUE(s.answer("Yes"));
    EXPECT_TRUE(s.harness().stage().fullScreen());
    EXPECT_EQ(s.signals(), (Strings{"gamePaused", "gameClosed"}));
    // The flag is cleared before gameClosed goes out, so the module reads false in its last
    // signal, as it does on gameResumed.
    EXPECT_EQ(fixtureNotes().back(), "gameClosed flag false");
    EXPECT_TRUE(domain->tornDown());
    EXPECT_FALSE(s.host().loader());
    EXPECT_EQ(s.frameLabel(), "LevelSelect");
    EXPECT_FALSE(PackageClass::_clickDeviceBck);
    EXPECT_TRUE(host::AdHelper::banner()->shown());
    EXPECT_EQ(host::AdHelper::banner()->y(), 0);
    EXPECT_EQ(s.sounds().back().name, "pgv_intro");
    EXPECT_EQ(s.sounds().back().what, "start");
    EXPECT_EQ(s.sounds().back().positionMs, 0) << "the menu music plays from the start";
    EXPECT_EQ(s.requests("/games/init").size(), configRequests);
    int before = ticks();
    s.ms(3000);
    EXPECT_EQ(ticks(), before) << "nothing of the module runs after it is unloaded";

    // The buttons work again, and the next module reads the flag as false.
    ASSERT_TRUE(s.openSlot(7));
    // Slot 7 runs the same library, so a value left over from the first game would show in this
    // note.
    command(s, "flags");
    EXPECT_EQ(fixtureNotes().back(), "_clickDeviceBck false isSoundMuted false");
}

TEST_F(HostGames, FlagIsReadByNameWhileTheDialogIsUpAndTimersStayStopped) {
    ASSERT_TRUE(s.openSlot(4));
    ASSERT_TRUE(s.tapHome());
    command(s, "flags");
    EXPECT_EQ(fixtureNotes().back(), "_clickDeviceBck true isSoundMuted false");
    int before = ticks();
    // Losing and regaining the focus must not restart timers that gamePaused stopped. Only the
    // answer to the dialog may do that.
    s.deactivate();
    s.activate();
    s.ms(3000);
    EXPECT_EQ(ticks(), before);
}

// Home is asked for three times, once by the button and twice by Back, and only the first may
// pause the module and put up the cover.
TEST_F(HostGames, SecondHomeWhileTheDialogIsUpIsIgnored) {
    // An open dialog takes every key and press; without dialogs the question stands unanswered
    // under the cover, and a second Back reaches the host.
    struct DialogsOff {
        // The setting is shared by the whole process. The destructor puts it back even when a
        // failed ASSERT leaves the test early, so later tests still get their dialogs.
        DialogsOff() { pg::Dialog::setOffered(false); }
        ~DialogsOff() { pg::Dialog::setOffered(true); }
    } off;
    ASSERT_TRUE(s.openSlot(4));
    ASSERT_TRUE(s.tapHome());
    s.pressBack();
    s.pressBack();
    EXPECT_EQ(s.signals(), Strings{"gamePaused"});
    EXPECT_TRUE(PackageClass::_clickDeviceBck);
    EXPECT_EQ(s.host().homePopup()->parent(), &s.host());
}

TEST_F(HostGames, BackOnTheMenuAndOnTheGameScreen) {
    // Menu: the quit dialog; No changes nothing, the music goes on.
    std::size_t sounds = s.sounds().size();
    s.pressBack();
    ASSERT_EQ(s.openDialogs().size(), 1u);
    EXPECT_EQ(s.openDialogs()[0].message, "Are you sure you want to quit?");
    ASSERT_TRUE(s.answer("No"));
    // No new entry in the sound record means that the music was neither stopped nor started again.
    EXPECT_EQ(s.sounds().size(), sounds);
    EXPECT_EQ(s.frameLabel(), "LevelSelect");
    EXPECT_FALSE(pg::App::get().exitRequested());
    // Game screen: exactly what the Home button does.
    ASSERT_TRUE(s.openSlot(4));
    s.pressBack();
    EXPECT_EQ(s.signals(), Strings{"gamePaused"});
    EXPECT_TRUE(PackageClass::_clickDeviceBck);
    ASSERT_EQ(s.openDialogs().size(), 1u);
    EXPECT_EQ(s.openDialogs()[0].message, "Do you want to select another Love Course?");
    ASSERT_TRUE(s.answer("Yes"));
    EXPECT_EQ(s.frameLabel(), "LevelSelect");
}

// Uses a scenario of its own because the fixture class would already have gone on to the menu.
TEST(HostBack, QuitDialogOnTheSplashAndTheIntro) {
    pgscenario::HostScenario s;
    s.start();
    for (const char* frame : {"splash", "IntroPage"}) {
        // The first pass presses Back straight after the start. The second lets five seconds go by
        // first, so that the intro has taken the splash's place.
        if (std::string(frame) == "IntroPage") s.ms(5000);
        s.pressBack();
        auto open = s.openDialogs();
        ASSERT_EQ(open.size(), 1u) << frame;
        EXPECT_EQ(open[0].message, "Are you sure you want to quit?");
        EXPECT_EQ(open[0].buttons, (Strings{"Yes", "No"}));
        EXPECT_TRUE(s.signals().empty());
        // The answer also clears the dialog away, without which the next pass would not find
        // exactly one open.
        ASSERT_TRUE(s.answer("No"));
    }
    EXPECT_FALSE(pg::App::get().exitRequested());
}

TEST_F(HostGames, SoundSwitchedOffSilencesTheModuleToo) {
    // The sound is switched off on the menu, before the module exists, so the setting has to hold
    // for sounds that start later.
    ASSERT_TRUE(s.tap("PackageClass.volumeControl"));
    ASSERT_TRUE(s.openSlot(4));
    command(s, "music");
    ASSERT_FALSE(s.sounds().empty());
    EXPECT_EQ(s.sounds().back().name, "fixtureMusic");
    EXPECT_EQ(s.sounds().back().volume, 1) << "the module's own volume is full";
    // The silence comes from the mixer's global volume, not from the sound: the module asks for 1,
    // and 1 x 0 leaves nothing to hear.
    EXPECT_EQ(pg::Mixer::instance().globalVolume(), 0);
}

TEST_F(HostGames, PressOnTheHomeButtonNeverReachesTheStage) {
    ASSERT_TRUE(s.openSlot(4));
    pgtest::Recorder presses;
    // The recorder listens on the stage itself, so it would note a press on the button or the mask
    // that travelled on to the stage.
    presses.watch(s.harness().stage(), pg::events::press);
    for (const char* name : {"PackageClass.btnHome", "PackageClass.maskClip"}) {
        auto node = s.harness().find(name);
        ASSERT_TRUE(node);
        ASSERT_TRUE(s.harness().press(*node)) << name;
        s.harness().release(*node);
        // A press that opened the Home dialog is answered with No, because an open dialog would
        // take the next press of the loop.
        if (!s.openDialogs().empty()) s.answer("No");
    }
    EXPECT_TRUE(presses.seen().empty());
}

TEST_F(HostGames, StageSettingsAModuleChangesAreUndoneForTheMenu) {
    // All the settings are compared as one text, so whatever the module changes among them has to
    // be back in place after Yes.
    const std::string menu = pgtest::describeSettings(s.harness().stage());
    ASSERT_TRUE(s.openSlot(4));
    command(s, "showAll");
    s.harness().stage().setAlign("TL");
    s.harness().stage().setQuality("low");
    // The focus is given to a node of the module, which Yes unloads, so the menu cannot simply
    // keep it.
    s.harness().stage().setFocus(s.moduleRoot().get());
    s.tapHome();
    s.answer("Yes");
    EXPECT_EQ(pgtest::describeSettings(s.harness().stage()), menu);
    EXPECT_TRUE(s.openSlot(7)) << "the menu takes taps where it did";
}

// Both ways a game asks for an interstitial: the stage event (handled in the host) and the direct
// call (made from the module's own code).
const char* const kAdRequests[] = {"send CHECKINTERSTITIAL", "check"};

TEST_F(HostGames, FullScreenAdPausesTheGameBehindItAsLosingTheFocusDoes) {
    // With a frequency of 1 each request is expected to bring an ad, so both passes of the loop
    // get one.
    host::AdHelper::applyConfiguration(R"({"result":{"interstitial_freq":1}})");
    ASSERT_TRUE(s.openSlot(4));
    for (const char* request : kAdRequests) {
        SCOPED_TRACE(request);
        command(s, request);
        ASSERT_TRUE(pg::FullScreenAds::get().showing());
        EXPECT_FALSE(pg::App::get().active());
        EXPECT_EQ(pg::Mixer::instance().globalVolume(), 0) << "the host silences the app as on losing the focus";
        int before = ticks();
        s.ms(3000);
        EXPECT_EQ(ticks(), before) << "the game's timer is frozen behind the ad";
        ASSERT_TRUE(s.tap("modalLayer.fullScreenAd.close"));
        EXPECT_TRUE(pg::App::get().active());
        EXPECT_EQ(pg::Mixer::instance().globalVolume(), 1);
        s.ms(1000);
        // The time behind the ad is not made up: after three frozen seconds, one more second gives
        // a single tick.
        EXPECT_EQ(ticks(), before + 1) << "and runs again once the ad has closed";
    }
}

TEST_F(HostGames, AnAdNeverOutlivesTheGameItWasShownOver) {
    host::AdHelper::applyConfiguration(R"({"result":{"interstitial_freq":1}})");
    for (const char* request : kAdRequests) {
        SCOPED_TRACE(request);
        // The game is opened anew in each pass because the Yes further down closes it.
        ASSERT_TRUE(s.openSlot(4));
        // The Home dialog is up when the game's end screen asks for its ad, which covers the dialog.
        ASSERT_TRUE(s.tapHome());
        command(s, request);
        ASSERT_TRUE(pg::FullScreenAds::get().showing());
        // The answer goes to the Home dialog while the ad still covers it, so closing the game has
        // to take the ad down as well.
        ASSERT_TRUE(s.answer("Yes"));
        EXPECT_EQ(s.frameLabel(), "LevelSelect");
        EXPECT_FALSE(pg::FullScreenAds::get().showing());
        // A modal layer left behind would go on taking the presses meant for the menu.
        EXPECT_FALSE(s.harness().stage().modalLayer());
        EXPECT_TRUE(pg::App::get().active());
        ASSERT_TRUE(s.openSlot(7)) << "the menu takes taps again";
        EXPECT_FALSE(pg::FullScreenAds::get().showing()) << "and the next game opens without an ad";
        // Leaves the second game again, so that the next pass finds the menu to open slot 4 from.
        s.tapHome();
        s.answer("Yes");
    }
}

TEST_F(HostGames, FeedBackFormOverAGameStaysOverTheMenuAfterYes) {
    ASSERT_TRUE(s.openSlot(4));
    command(s, "send FEEDBACK");
    auto form = s.host().lastFeedBack();
    ASSERT_TRUE(form);
    s.pressBack();
    ASSERT_TRUE(s.answer("Yes"));
    EXPECT_EQ(form->parent(), &s.host());
    // The last child is drawn on top, so the form must stay above the menu that was just restored
    // and not merely remain attached.
    EXPECT_EQ(s.host().indexOf(form.get()), int(s.host().childCount()) - 1);
}

}  // namespace
