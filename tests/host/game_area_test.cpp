// The game area on the host's screen: a module draws and takes presses only inside its authored
// area, and everything beside it, in the host's stage and in the window's bars around the stage,
// is the host's own colour. The host's overlays stand inside the zones that game art keeps clear.
#include <gtest/gtest.h>

#include <cmath>

#include "host_scenario.hpp"
#include "overlay_watch.hpp"
#include "pg/raster/raster_canvas.hpp"
#include "pg/runtime/module.hpp"

namespace {

constexpr pg::Argb kHostColour = 0xFFFDE7EF;   // the host's area colour
constexpr pg::Argb kGameColour = 0xFFBBDDFF;   // the fixture's own backdrop
constexpr pg::Argb kStray = 0xFFFF0000;

void command(pgscenario::HostScenario& s, const std::string& what) {
    pg::Event e("fixture");
    e.text = what;
    s.moduleRoot()->emit(e);
}

struct Screen {
    int width, height;
};

class OnScreen : public ::testing::TestWithParam<Screen> {
protected:
    static pgscenario::ScenarioOptions options() {
        pgscenario::ScenarioOptions o;
        o.modules = {{"frisktide", "host_fixture_module.so"}};
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        return o;
    }
    pgscenario::HostScenario s{options()};

    // Where the overlays shown now stand, against their zones.
    std::vector<std::string> overlaysOutsideTheirZones() {
        std::vector<std::string> out;
        for (const auto& o : pgscenario::shownOverlays(s)) {
            const pg::Rect& z = o.zone->area;
            const pg::Rect& b = o.bounds;
            // Half a pixel for the outline of a drawn edge.
            if (b.x < z.x - 0.5 || b.y < z.y - 0.5 || b.right() > z.right() + 0.5 || b.bottom() > z.bottom() + 0.5)
                out.push_back(std::string(o.zone->name) + " at " + std::to_string(b.x) + "," + std::to_string(b.y) + " " +
                              std::to_string(b.width) + "x" + std::to_string(b.height));
        }
        return out;
    }
};

// The banner zone is the banner on the default screen; a larger screen's banner is smaller.
using OverlayZones = OnScreen;
using GameArea = OnScreen;

TEST_P(OverlayZones, TheHostsOverlaysStandInTheirZones) {
    s.servePromotion(10);
    s.start();
    s.toMenu();
    EXPECT_EQ(pgscenario::shownOverlays(s).size(), 2u) << "the banner and the sound toggle over the menu";
    EXPECT_EQ(overlaysOutsideTheirZones(), std::vector<std::string>{});
    ASSERT_TRUE(s.openSlot(4));
    s.frames(2);
    command(s, "send SHOWTOPBANNER");
    command(s, "send SHOWYOYO");
    EXPECT_EQ(pgscenario::shownOverlays(s).size(), 4u) << "the banner, the Home button and plate, the sticker";
    EXPECT_EQ(overlaysOutsideTheirZones(), std::vector<std::string>{});
}

TEST_P(GameArea, NothingOfTheGameShowsOrTakesPressesBesideItsArea) {
    s.start();
    s.toMenu();
    ASSERT_TRUE(s.openSlot(4));
    s.frames(2);
    command(s, "showAll");   // as the games scale the stage
    // Shapes of the game beyond its 400 x 300 area, on both sides and below.
    auto root = std::dynamic_pointer_cast<pg::Container>(s.moduleRoot());
    ASSERT_TRUE(root);
    auto left = pgtest::filledRect(-60, 100, 50, 50, kStray), right = pgtest::filledRect(410, 100, 50, 50, kStray);
    root->addChild(left);
    root->addChild(right);
    root->addChild(pgtest::filledRect(100, 290, 50, 50, kStray));
    s.frames(1);

    auto& stage = s.harness().stage();
    pg::RasterCanvas canvas(stage.windowWidth(), stage.windowHeight());
    stage.renderTo(canvas);
    const pg::Matrix toWindow = stage.toWindow();
    const pg::Rect area = toWindow.mapRect(s.slot()->stageMatrix().mapRect({0, 0, 400, 300}));
    std::vector<pg::Rect> overlays;
    for (const auto& o : pgscenario::shownOverlays(s)) overlays.push_back(toWindow.mapRect(o.bounds));
    int stray = 0, other = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            // Pixels the area's edge cuts are blends of both sides.
            if (cx > area.x - 1 && cx < area.right() + 1 && cy > area.y - 1 && cy < area.bottom() + 1) continue;
            bool underOverlay = false;
            for (const auto& r : overlays) underOverlay |= r.contains(cx, cy);
            const pg::Argb c = canvas.pixels().at(x, y);
            if (c == kStray) ++stray;
            else if (c != kHostColour && !underOverlay) ++other;
        }
    EXPECT_EQ(stray, 0) << "the game drew beside its area";
    EXPECT_EQ(other, 0) << "the margin is not all the host's colour";
    EXPECT_EQ(canvas.pixels().at(int(area.x + area.width / 2), int(area.y + area.height / 2)), kGameColour);

    for (const auto& stray : {left, right})
        EXPECT_FALSE(root->contains(stage.targetAt(stray->toStage({25, 25})))) << "a press beside the area";
    EXPECT_TRUE(root->contains(stage.targetAt(root->toStage({395, 125})))) << "the game's own area still takes presses";
}

std::string screenName(const ::testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}
INSTANTIATE_TEST_SUITE_P(Windows, OverlayZones, ::testing::Values(Screen{1280, 720}, Screen{1920, 1080}), screenName);
INSTANTIATE_TEST_SUITE_P(Windows, GameArea, ::testing::Values(Screen{1280, 720}, Screen{1920, 1080}, Screen{800, 480}),
                         screenName);

}  // namespace
