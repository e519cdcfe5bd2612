/*
 * Loads a fixture module into a slot on a test stage, unloads it, and checks what stays behind.
 * The tests share one slot, one event recorder and one call counter, which the module reaches
 * through a function exposed on the host domain. Time moves when a test steps the harness by
 * frames or milliseconds, so timers and the events of a good load wait for those steps. The cases
 * run from repeated loads and names that cannot be loaded to the release of the module's domain
 * and the stage settings put back.
 */
#include <gtest/gtest.h>

#include "harness.hpp"
#include "pg/runtime/app.hpp"
#include "pg/runtime/module.hpp"
#include "pg/services/ads.hpp"

using namespace pg;

namespace {
struct ModuleTest : ::testing::Test {
    pgtest::Harness h;
    int calls = 0;
    std::shared_ptr<ModuleSlot> slot = std::make_shared<ModuleSlot>();
    pgtest::Recorder rec;
    ModuleTest() {
        Domain::host().exposeCall("fixture.ping", [this] { ++calls; });
        h.stage().addChild(slot);
        rec.watch(*slot, events::loaded);
        rec.watch(*slot, events::failed);
    }
};
}  // namespace

TEST_F(ModuleTest, EveryLoadStartsFreshAndNothingOfAnUnloadedModuleRunsOn) {
    // The second round tells fresh statics from kept ones: had the first round's state survived,
    // loads would read 2.
    for (int round = 0; round < 2; ++round) {
        slot->load("fixture_module");
        ASSERT_TRUE(slot->content()) << round;
        EXPECT_EQ(slot->content()->prop("loads").toNumber(), 1) << "statics are fresh at every load";
        EXPECT_TRUE(slot->content()->onStage());
        h.frames(2);
        EXPECT_EQ(rec.take(), (std::vector<std::string>{"loaded"}));
        calls = 0;
        h.stage().emit("PING");
        h.ms(25);
        EXPECT_EQ(calls, 3);   // the stage event and two timer ticks
        slot->unloadAndStop();
        EXPECT_EQ(slot->childCount(), 0u);
        calls = 0;
        h.stage().emit("PING");
        h.ms(100);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(ModuleTest, AModuleThatCannotBeLoadedLeavesTheSlotEmpty) {
    // libpgplatform is a library beside the modules, but no module: it has no entry point.
    for (const char* name : {"no_such_module", "../fixture_module", "", "libpgplatform"}) {
        // A failure is reported before load() returns, since no frame runs between this call and
        // the check. The same slot takes the next name, so a failed load must leave it usable.
        slot->load(name);
        EXPECT_EQ(slot->childCount(), 0u) << name;
        EXPECT_EQ(rec.take(), (std::vector<std::string>{"failed"})) << name;
    }
}

TEST_F(ModuleTest, TheRootHearsProgressThenLoaded) {
    slot->load("fixture_module");
    // The root is there as soon as load() returns, but its events wait for the frames below. Were
    // they sent inside load(), a listener added here would miss them.
    pgtest::Recorder rootRec;
    rootRec.watch(*slot->content(), events::progress);
    rootRec.watch(*slot->content(), events::loaded);
    h.frames(3);
    EXPECT_EQ(rootRec.take(), (std::vector<std::string>{"progress@fixtureRoot", "progress@fixtureRoot", "loaded@fixtureRoot"}));
    EXPECT_EQ(slot->bytesLoaded(), slot->bytesTotal());
    EXPECT_GT(slot->bytesTotal(), 0);
}

TEST_F(ModuleTest, AnUnloadedModulesDomainIsFreedOnceNothingRefersToIt) {
    for (int cycle = 0; cycle < 50; ++cycle) {
        slot->load("fixture_module");
        h.frames(2);
        slot->unloadAndStop();
    }
    EXPECT_EQ(ModuleSlot::retiredDomainCount(), 0u) << "no cycle leaves its domain behind";

    slot->load("fixture_module");
    // A reference kept outside the slot holds the unloaded domain in the retired count, torn down
    // but still readable.
    DomainRef held = slot->moduleDomain();
    slot->unloadAndStop();
    EXPECT_EQ(ModuleSlot::retiredDomainCount(), 1u);
    EXPECT_TRUE(held->tornDown()) << "still there to be asked";
    held = nullptr;
    // The count is read after one more load and unload, so nothing here asks for the domain to go
    // at the moment the last reference does.
    slot->load("fixture_module");
    slot->unloadAndStop();
    EXPECT_EQ(ModuleSlot::retiredDomainCount(), 0u);
}

TEST_F(ModuleTest, UnloadingPutsBackTheStageAndClosesAFullScreenAdShownOverTheModule) {
    auto menu = pgtest::filledRect(0, 0, 800, 480);
    menu->setName("menu");
    h.stage().addChild(menu);
    h.stage().setFocus(menu.get());
    h.stage().setAlign("T");
    // Taken after the focus and alignment are set, so unloading must bring back the values from
    // before the load.
    const std::string before = pgtest::describeSettings(h.stage());
    auto& ads = FullScreenAds::get();
    ads.start("pub", 0);

    slot->load("fixture_module");
    auto& s = h.stage();
    s.setStageSize(400, 300);
    s.setScaleMode(ScaleMode::Letterbox);
    s.setAlign("");
    s.setQuality("low");
    s.setOrientation(Orientation::RotatedRight);
    s.setFullScreen(true);
    s.setColor(0xFF102030);
    s.setFrameRate(0);
    s.setFocus(slot->content().get());
    ASSERT_TRUE(ads.showInterstitial());
    ASSERT_NE(pgtest::describeSettings(s), before);

    slot->unloadAndStop();
    EXPECT_EQ(pgtest::describeSettings(s), before);
    EXPECT_FALSE(ads.showing());
    EXPECT_TRUE(App::get().active());
    EXPECT_TRUE(h.tap(*menu)) << "nothing is left over the stage";
    const auto frames = Runtime::get().frameCount();
    h.ms(1000);
    EXPECT_EQ(Runtime::get().frameCount() - frames, 24) << "frames tick at the rate from before the load";
}
