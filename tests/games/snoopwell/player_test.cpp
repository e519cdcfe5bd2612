// A scripted player in the real host: the tutorial, case 1 solved over its two scenes, a lost
// scene of case 2, back to the menu; then a later run of the app finds case 1 solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ad_helper.hpp"
#include "game_scenario.hpp"
#include "pg/display/clip.hpp"
#include "pg/runtime/module.hpp"

namespace {

using pgtest::Lines;

// Acts on the real module in the host's slot, so it can only look at clips by path and touch them
// through the harness. No node is kept between calls: every lookup starts again at the module
// root, which lets one Player go on working after the scenario restarts. The scenario is held by
// reference and must outlive the Player.
class Player {
public:
    explicit Player(pgscenario::HostScenario& s) : s_(s) {}

    // Null when there is no module root or the path leads nowhere; the helpers below turn that
    // into an empty label, "not shown" or a failed tap.
    std::shared_ptr<pg::Node> node(const std::string& path) const {
        auto root = std::dynamic_pointer_cast<pg::Container>(s_.moduleRoot());
        return root ? root->child(path) : nullptr;
    }
    std::shared_ptr<pg::Clip> clip(const std::string& path) const { return std::dynamic_pointer_cast<pg::Clip>(node(path)); }
    std::string screen() const {
        auto g = clip("game_mc");
        return g ? g->label() : "";
    }
    bool shown(const std::string& path) const {
        auto n = node(path);
        return n && n->visible();
    }
    bool tap(const std::string& path) {
        auto n = node(path);
        return n && n->visible() && s_.harness().tap(*n);
    }
    // Tests before each frame and once more after the last, so a condition met by the final frame
    // still counts.
    bool waitFor(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            s_.frames(1);
        }
        return done();
    }

    // Drags the viewfinder by its body until its aim point lies on the target; hold keeps the
    // press for one frame before letting go.
    void aimAt(const std::string& target, bool hold = false) {
        auto vf = node("game_mc.mask_mc");
        auto t = node(target);
        ASSERT_TRUE(vf && t);
        // The body is held at (10, 8), away from the aim point at (100, 73.5), and the pointer
        // travels the stage distance from aim point to target. With the aim point at (300, 200)
        // and the target at (340, 190), the grab point moves by (40, -10).
        pg::Point grab = vf->toStage({10, 8});
        pg::Point aim = vf->toStage({100, 73.5});
        pg::Point on = t->toStage({0, 0});
        auto& h = s_.harness();
        h.pressAt(grab.x, grab.y);
        h.moveTo(grab.x + on.x - aim.x, grab.y + on.y - aim.y);
        if (hold) s_.frames(1);
        h.releaseAt(grab.x + on.x - aim.x, grab.y + on.y - aim.y);
    }
    // Looks through the viewfinder for a frame, aims again and takes the photo.
    void snap(const std::string& target) {
        aimAt(target);
        s_.frames(1);
        // The frame in between can move the animated target, so the window is brought back onto it
        // before the shutter is tapped.
        aimAt(target);
        ASSERT_TRUE(tap("game_mc.mask_mc.clickBtn"));
    }

    void playTutorial() {
        ASSERT_TRUE(tap("game_mc.intro_mc.play_btn"));
        ASSERT_TRUE(tap("game_mc.ins_btn"));
        ASSERT_EQ(screen(), "interactive");
        EXPECT_FALSE(shown("game_mc.skip_mc")) << "no Skip on the first visit";
        auto vf = node("game_mc.mask_mc");
        pg::Point grab = vf->toStage({10, 8});
        s_.harness().pressAt(grab.x, grab.y);
        s_.harness().moveTo(grab.x + 30, grab.y);
        s_.harness().releaseAt(grab.x + 30, grab.y);
        const std::string target = "game_mc.gender_mc.ani2_mc.point_mc";
        // Looked up anew at each call, and tested for null in the first wait, because the clip may
        // not be in the tree yet.
        auto animation = [this] { return clip("game_mc.gender_mc.ani2_mc"); };
        ASSERT_TRUE(waitFor([&] { return animation() && animation()->frame() >= 76; }, 120));
        aimAt(target, true);   // the window reaches the marker: the shutter works from now on
        snap(target);
        ASSERT_TRUE(waitFor([&] { return animation()->frame() >= 232; }, 200));
        snap(target);
        // The level select hangs directly under the module root, not under game_mc.
        ASSERT_TRUE(waitFor([&] { return bool(node("LVXLevelSelect")); }, 120));
    }

    // Takes a photo whenever the camera is armed and the target is in the scene, until the
    // scene ends; or never, to lose it.
    void playScene(int level, bool shoot) {
        // The caller must already have chosen the level, since play starts from the phone message.
        ASSERT_EQ(screen(), "mobile");
        ASSERT_TRUE(tap("game_mc.mobile_mc.ok_mc"));
        ASSERT_TRUE(tap("game_mc.fb_status.fb_btn"));
        const std::string scene = "level" + std::to_string(level);
        ASSERT_EQ(screen(), scene);
        const std::string target = "game_mc.gender_mc.ani_mc.point_mc";
        int photos = 0;
        // The cap stops a scene that never ends from hanging the test.
        for (int f = 0; f < 1100 && screen() == scene; ++f) {
            // The game's fields are out of reach here, so the visible marker stands for an armed
            // camera. A missing target is passed over because aimAt would fail on it.
            if (shoot && photos < 4 && shown("game_mc.click_mc") && node(target)) {
                snap(target);
                ++photos;
            }
            s_.frames(1);
        }
        // The label stays the scene's own while the win clip plays, so the scene counts as over
        // only when the label changes.
        ASSERT_TRUE(waitFor([&] { return screen() != scene; }, 100));
    }

    std::string tile(int c) const {
        auto t = clip("LVXLevelSelect.level_" + std::to_string(c));
        return t ? t->frameLabel() : "";
    }
    // A missing stamp reads as {0, false}, which cannot be taken for the resting {31, false}
    // checked in the second run.
    std::pair<int, bool> stamp(int c) const {
        auto a = clip("LVXLevelSelect.level_" + std::to_string(c) + ".anim");
        return a ? std::pair{a->frame(), a->playing()} : std::pair{0, false};
    }

private:
    pgscenario::HostScenario& s_;
};

Lines gameTexts(const Lines& all) {
    Lines out;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The order is kept, which lets the caller compare the whole sequence.
    for (const auto& t : all)
        if (t.rfind("SW", 0) == 0 || t == "Start Screen" || t == "End Screen") out.push_back(t);
    return out;
}

int count(const std::vector<std::string>& log, const std::string& what) {
    return int(std::count(log.begin(), log.end(), what));
}

TEST(SnoopwellPlayer, SolvesCaseOneLosesAClubSceneAndTheNextRunRemembers) {
    pgscenario::HostScenario s;
    pgscenario::startOnMenu(s);
    ASSERT_TRUE(s.openSlot(3));
    Player p(s);
    ASSERT_TRUE(p.waitFor([&] { return p.clip("game_mc") != nullptr; }, 10)) << "the module shows its game frame";
    EXPECT_EQ(s.harness().stage().scaleMode(), pg::ScaleMode::Letterbox);
    // The counter is static, so it is zeroed here for the totals below to count from this point: 2
    // after the two wins, 3 after the loss.
    host::AdHelper::_interstitialCount = 0;

    p.playTutorial();
    EXPECT_EQ(p.tile(1), "UNLOCK");
    EXPECT_EQ(p.tile(2), "UNLOCK");
    ASSERT_TRUE(p.tap("LVXLevelSelect.level_1.btn"));
    p.playScene(1, true);
    EXPECT_EQ(p.screen(), "levelWin");
    EXPECT_EQ(s.buttonsUnderSticker(), Lines{});
    ASSERT_TRUE(p.tap("game_mc.next_btn"));
    p.playScene(2, true);
    EXPECT_EQ(p.screen(), "levelWin");
    EXPECT_FALSE(p.shown("game_mc.next_btn")) << "case 1 is solved: no Next";
    EXPECT_EQ(s.storeOnDisk("1430", "case1solved"), pg::Value(true));
    // The array is indexed by case number, so entry 1 belongs to case 1.
    EXPECT_EQ(s.storeOnDisk("1430", "CaseLockArray").at(1), pg::Value(true));
    EXPECT_EQ(host::AdHelper::_interstitialCount, 2) << "each won scene asks the host directly";
    EXPECT_EQ(count(s.stageEvents(), "CHECKINTERSTITIAL"), 0);

    ASSERT_TRUE(p.tap("game_mc.btn_levelSelect"));
    EXPECT_EQ(p.tile(1), "case");
    EXPECT_TRUE(p.stamp(1).second) << "the stamp of the case just solved plays once";
    ASSERT_TRUE(p.tap("LVXLevelSelect.level_2.btn"));
    p.playScene(3, false);
    EXPECT_EQ(p.screen(), "levelloose");
    // The lost scene goes through the stage event instead, and the same counter still rises from 2
    // to 3.
    EXPECT_EQ(count(s.stageEvents(), "CHECKINTERSTITIAL"), 1);
    EXPECT_EQ(host::AdHelper::_interstitialCount, 3);

    // A case logs its own start only before its first scene, so Walk, the second scene of case 1,
    // has no case line ahead of it.
    EXPECT_EQ(gameTexts(s.analytics()),
              (Lines{"SW - Start game", "SW - Start Tutorial", "SW - Finish Tutorial", "SW - Start Case 1",
                     "SW - Start Case 1 Football", "Start Screen", "SW - Win Case 1 Football", "End Screen",
                     "SW - Start Case 1 Walk", "Start Screen", "SW - Win Case 1 Walk", "End Screen",
                     "SW - Start Case 2", "SW - Start Case 2 Club", "Start Screen", "SW - Lose Case 2 Club",
                     "End Screen"}));

    ASSERT_TRUE(s.tapHome());
    EXPECT_EQ(s.harness().runtime().frameRate(), 0) << "paused behind the host's dialog";
    ASSERT_TRUE(s.answer("Yes"));
    EXPECT_EQ(s.signals(), (Lines{"gamePaused", "gameClosed"}));
    EXPECT_EQ(s.slot(), nullptr);

    // From here on, the solved case, the finished tutorial and the stamp already shown must come
    // from what the first run stored.
    s.restart();
    s.toMenu();
    ASSERT_TRUE(s.openSlot(3));
    ASSERT_TRUE(p.waitFor([&] { return p.clip("game_mc") != nullptr; }, 10));
    ASSERT_TRUE(p.tap("game_mc.intro_mc.play_btn"));
    ASSERT_TRUE(p.tap("game_mc.ins_btn"));
    ASSERT_TRUE(p.tap("game_mc.skip_mc")) << "the finished tutorial offers Skip";
    EXPECT_EQ(p.tile(1), "case");
    EXPECT_EQ(p.stamp(1), (std::pair{31, false})) << "the stamp was shown once already";
    EXPECT_EQ(p.tile(2), "UNLOCK");
}

}  // namespace
