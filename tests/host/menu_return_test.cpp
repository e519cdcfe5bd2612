// The menu after each of the seven real games: the same stage and the same picture as before
// any game was opened.
#include <gtest/gtest.h>

#include "host_scenario.hpp"
#include "pg/display/stage.hpp"
#include "pg/raster/raster_canvas.hpp"

namespace {

pg::PixelBuffer screenshot(pg::Stage& stage) {
    pg::RasterCanvas canvas(stage.windowWidth(), stage.windowHeight());
    stage.renderTo(canvas);
    return canvas.pixels();
}

int differingPixels(const pg::PixelBuffer& a, const pg::PixelBuffer& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
}

TEST(HostMenuReturn, EveryGameLeavesTheMenuAsItFoundIt) {
    pgscenario::HostScenario s;
    s.start();
    s.toMenu();
    s.settle();
    auto& stage = s.harness().stage();
    const std::string settings = pgtest::describeSettings(stage);
    const pg::PixelBuffer picture = screenshot(stage);
    for (int slot = 1; slot <= 7; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        ASSERT_TRUE(s.openSlot(slot));
        ASSERT_TRUE(s.moduleRoot()) << "the real game loads";
        s.ms(3000);
        // Some games set the stage again on every activation.
        s.deactivate();
        s.activate();
        s.ms(500);
        ASSERT_TRUE(s.tapHome());
        ASSERT_TRUE(s.answer("Yes"));
        s.ms(1000);
        s.settle();
        EXPECT_EQ(s.frameLabel(), "LevelSelect");
        EXPECT_EQ(pgtest::describeSettings(stage), settings);
        EXPECT_EQ(differingPixels(screenshot(stage), picture), 0);
    }
}

}  // namespace
