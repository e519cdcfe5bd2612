// The meters (value = frame shown) and the couple record.
#include <gtest/gtest.h>

#include <functional>

#include "harness.hpp"
#include "meters/health_bar.hpp"
#include "meters/pairs.hpp"

namespace jwg_test {
namespace {

// Checks the meters and the couple record on their own, with a bare harness and no game. The one
// symbol has 205 frames, so 205 is the highest value a meter can show here.
class Meters : public ::testing::Test {
protected:
    pgtest::Harness h;
    Meters() { h.art(R"({"symbols": {"meter": {"frames": 205}}})"); }
};

struct MeterCase {
    const char* what;
    bool couple;   // HealthBar1 (a couple's bar) rather than HealthBar
    int from;
    std::function<void(jiltwing::HealthBar&)> op;
    int frame;
};

TEST_F(Meters, OperationsShowTheValueAsAFrame) {
    const MeterCase cases[] = {
        {"sameHealth(0)", false, 40, [](auto& m) { m.sameHealth(0); }, 1},
        {"sameHealth(198.5) rounds halves up", false, 1, [](auto& m) { m.sameHealth(198.5); }, 200},
        {"sameHealth(197.4)", false, 1, [](auto& m) { m.sameHealth(197.4); }, 198},
        {"sameHealth past the last frame", false, 1, [](auto& m) { m.sameHealth(400); }, 205},
        {"HealthBar adds 2.5 as 3", false, 10, [](auto& m) { m.addHealth(2.5); }, 13},
        {"HealthBar1 adds 2 at 199", true, 199, [](auto& m) { m.addHealth(2); }, 201},
        {"HealthBar1 stops at the last frame", true, 204, [](auto& m) { m.addHealth(2); }, 205},
        {"subtractHealth(5) at 3", false, 3, [](auto& m) { m.subtractHealth(5); }, 1},
        {"subtractHealth(5) at 100", true, 100, [](auto& m) { m.subtractHealth(5); }, 95},
        {"initHealth", true, 150, [](auto& m) { m.initHealth(); }, 1},
    };
    for (const auto& c : cases) {
        std::shared_ptr<jiltwing::HealthBar> m = c.couple ? std::make_shared<jiltwing::HealthBar1>("meter")
                                                          : std::make_shared<jiltwing::HealthBar>("meter");
        // The value is the frame itself, so showing a frame is enough to set the starting value.
        m->showFrame(c.from);
        c.op(*m);
        EXPECT_EQ(m->frame(), c.frame) << c.what;
        EXPECT_EQ(m->getHealth(), double(c.frame)) << c.what;
        EXPECT_FALSE(m->playing()) << c.what;
    }
}

// A clip with several frames could run on with the stage; five frames would then change the
// reading.
TEST_F(Meters, AMeterNeverPlaysByItself) {
    auto m = std::make_shared<jiltwing::HealthBar>("meter");
    h.stage().addChild(m);
    h.frames(5);
    EXPECT_EQ(m->getHealth(), 1);   // 1 at the start, not 0
}

// The two times differ, 7 and 4, so a mix-up of the constructor's arguments would show.
TEST_F(Meters, ANewCoupleRecordStartsClear) {
    jiltwing::Pairs p(std::make_shared<pg::Clip>(), 7, 4);
    EXPECT_FALSE(p.boy_watch);
    EXPECT_FALSE(p.girl_watch);
    EXPECT_EQ(p._healthbar, 0);
    EXPECT_EQ(p._girl_halt, 0);
    EXPECT_EQ(p._girl_time, 7);
    EXPECT_EQ(p._girl_after_time, 4);
}

}  // namespace
}  // namespace jwg_test
