// Level play: the geek, strikes, watchers, winning couples and levels, the hint and the locker.
#include <algorithm>

#include "jiltwing_fixture.hpp"

namespace jwg_test {
namespace {

// Plays the levels through presses, taps and passing time, and checks what these leave in the
// bars, counters and frame labels. Beats are counted from startLevel(), which shows the level on a
// frame boundary, and frames from the one that came with the last beat. The geek rises with the
// clock, so calmTicks() and toTick() set him back before he can end a long run, and
// girlsNeverLook() keeps the girls' strikes out of the way.
class Level : public Jiltwing {};

// His bar starts at 1 and gains 5 a beat: 1 + 5 x 28 = 141 glows where 136 did not, and 1 + 5 x 40
// = 201 loses. The loss is noted at once in false_alarm and _LoseCause, but levelFail is shown 28
// frames later.
TEST_F(Level, TheGeekRisesEverySecondAndLosesTheLevelAt200) {
    startLevel(1);
    tick(27);
    EXPECT_FALSE(geekBar()->glow());
    tick(1);
    EXPECT_EQ(geekBar()->frame(), 141);
    EXPECT_TRUE(geekBar()->glow());
    tick(11);
    EXPECT_EQ(geekBar()->frame(), 196);
    EXPECT_FALSE(game().false_alarm);
    tick(1);   // the frame due with tick 40 samples 201
    EXPECT_EQ(geekBar()->frame(), 201);
    EXPECT_TRUE(game().false_alarm);
    EXPECT_EQ(game()._LoseCause, "Geek Checked Out");
    h.frames(27);
    EXPECT_EQ(label(), "level1");
    h.frames(1);
    EXPECT_EQ(label(), "levelFail");
}

TEST_F(Level, TheGeeksGlowIsOneTweenThatEndsWhenHeCalmsDown) {
    startLevel(1);
    tick(30);
    h.frames(12);
    auto& tweens = pg::Domain::host().tweens();
    EXPECT_EQ(tweens.count(), 1u);   // replaced every frame, never piled up
    EXPECT_TRUE(tweens.animating(geekBar().get()));
    ASSERT_TRUE(press("enemy1_mc"));
    h.frames(4);   // 151 - 20: below 140
    EXPECT_LT(geekBar()->frame(), 140);
    // Falling below 140 does not cut the glow. The last tween plays out: it is still there after
    // 250 ms and gone 100 ms later.
    h.ms(250);
    EXPECT_TRUE(geekBar()->glow());
    h.ms(100);
    EXPECT_FALSE(geekBar()->glow());
    EXPECT_EQ(tweens.count(), 0u);
}

// A press begun before the first beat has no effect even while it is held, so two beats give 1 + 5
// x 2 = 11. It takes a new press to lower the bar.
TEST_F(Level, APressOnTheGeekBeforeTheFirstTickDoesNothing) {
    startLevel(1);
    ASSERT_TRUE(press("enemy1_mc"));
    tick(2);
    EXPECT_EQ(geekBar()->frame(), 11);
    release("enemy1_mc");
    ASSERT_TRUE(press("enemy1_mc"));
    h.frames(2);
    EXPECT_EQ(geekBar()->frame(), 1);
}

// lives counts up from 1, so 2 is the first strike. The girl turns at tick 7 and watches from tick
// 8.
TEST_F(Level, GirlsStrikeAtLeast2500msApartAndAStrikeStopsTheBar) {
    startLevel(1);
    calmTicks(7);
    h.ms(500);
    ASSERT_TRUE(press(boy(1)));
    tick(1);   // she starts watching: the first strike
    EXPECT_EQ(game().lives, 2);
    EXPECT_TRUE(girl(1)->glow());
    const int barAtStrike = bar(1)->frame();
    const double sinceStrike = double(h.now()) / 1000 - game().catch_timer;
    // The gap is measured from catch_timer and not from the last beat, which puts the two checks
    // 50 ms before and 50 ms after the 2500 ms are up.
    h.ms(2500 - sinceStrike - 50);
    EXPECT_EQ(game().lives, 2);
    h.ms(100);
    EXPECT_EQ(game().lives, 3);   // 2500 ms later, still held and watched
    EXPECT_EQ(part("panel_mc.life_mc")->frame(), 3);
    calmTicks(2);                 // she looks away at tick 11
    EXPECT_EQ(game().lives, 3);
    EXPECT_EQ(bar(1)->frame(), barAtStrike);
    // A bar stopped by a strike stays put even once she looks away; letting go and pressing again
    // starts it.
    release(boy(1));
    ASSERT_TRUE(press(boy(1)));
    h.frames(10);
    EXPECT_GT(bar(1)->frame(), barAtStrike);
}

// The boy is held throughout. Her first look, from tick 8, gives two strikes and her second, from
// tick 19, gives the third, which takes lives to 4.
TEST_F(Level, TheThirdStrikeLosesAtOnceAndCutsItsGlow) {
    startLevel(1);
    ASSERT_TRUE(press(boy(1)));
    tick(19);   // strikes at 8 s, 10.5 s and 19 s
    EXPECT_EQ(game().lives, 4);
    EXPECT_EQ(game()._LoseCause, "Out of Life");
    EXPECT_TRUE(game().false_alarm);
    EXPECT_EQ(pg::Domain::host().tweens().count(), 0u);
    h.frames(28);
    EXPECT_EQ(label(), "levelFail");
}

// The walk starts on tick 30 and that tick's frame is its first, so 46 + 1 more make 48, and 44 +
// 1 after those make 93. He must be back on frame 1 and stopped before the next walk at tick 60.
TEST_F(Level, ThePrincipalWatchesOnceAWalkFrom48To93FramesIn) {
    startLevel(1);
    girlsNeverLook();
    auto principal = part("enemy2_mc.principal_mc");
    auto watcher = part("enemy2_mc");
    auto watching = [&] { return jiltwing::main::watching(*watcher); };
    calmTicks(29);
    EXPECT_EQ(principal->frame(), 1);
    calmTicks(1);
    EXPECT_EQ(principal->label(), "enemy2start");   // the walk started with the tick
    h.frames(46);
    EXPECT_FALSE(watching());
    h.frames(1);   // 48 frames after the walk started
    EXPECT_TRUE(watching());
    h.frames(44);
    EXPECT_TRUE(watching());
    h.frames(1);   // 93 frames in he looks away and walks off
    EXPECT_FALSE(watching());
    h.frames(46);
    EXPECT_EQ(principal->frame(), 1);
    EXPECT_FALSE(principal->playing());

    // The next walk, with the boy held through all of it: one strike, and the principal glows.
    toTick(59);
    // Pressed just a beat before the walk, because a boy held from the start would win his couple
    // long before tick 60. The strike itself ends the watching, so 60 more held frames add no
    // other.
    ASSERT_TRUE(press(boy(1)));
    toTick(60);
    h.frames(46);
    EXPECT_EQ(game().lives, 1);
    h.frames(1);
    EXPECT_EQ(game().lives, 2);
    EXPECT_FALSE(watching());
    h.ms(50);
    EXPECT_TRUE(principal->glow());
    h.frames(60);
    EXPECT_EQ(game().lives, 2);
}

struct WinCase {
    int level;
    int frames;   // held frames on which couple 1 is won
};

TEST_F(Level, AHeldBoyFlirtsWithTheFaceOnFrame51AndLettingGoSetsBothBack) {
    for (int n : {1, 3}) {
        SCOPED_TRACE("level " + std::to_string(n));
        startLevel(n);
        girlsNeverLook();
        auto held = part(boy(1));
        auto face = part("panel_mc.girl_face_meter");
        ASSERT_TRUE(press(boy(1)));
        h.frames(5);
        EXPECT_EQ(held->label(), "flirt_girl");
        EXPECT_EQ(face->frame(), 51);
        release(boy(1));
        EXPECT_EQ(held->label(), "look_girl");
        EXPECT_EQ(face->frame(), 1);
    }
}

// part() inside press() already fails the test when a path finds nothing, so false here means that
// the press went past a part that exists.
TEST_F(Level, InLevel3PressesPassThroughTheThirdGirlTheHeroineAndTheWatcher) {
    startLevel(3);
    for (const char* path : {"pair3_mc.girl_mc", "fgirl_mc", "enemy2_mc"}) EXPECT_FALSE(press(path)) << path;
}

// The counts fit a bar that starts at 1 and is read before it is raised. At 1 a frame, frame 200
// reads 200; at 2 a frame, frame 100 still reads 199 and frame 101 reads 201.
TEST_F(Level, ACoupleIsWonAfterItsBarPasses199) {
    for (auto c : {WinCase{1, 200}, WinCase{2, 101}, WinCase{3, 101}, WinCase{4, 101}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        startLevel(c.level);
        girlsNeverLook();
        ASSERT_TRUE(press(boy(1)));
        h.frames(c.frames - 1);
        EXPECT_FALSE(coupleWon(1));
        h.frames(1);
        EXPECT_TRUE(coupleWon(1));
        EXPECT_EQ(girl(1)->frame(), 1);
        if (c.level == 3) {
            EXPECT_FALSE(part<pg::Node>("locker_key_mc")->visible());
        }
        // Let go before time runs on: release() dereferences the boy it finds by path, and level 1
        // leaves the screen when the couple's move ends.
        release(boy(1));
        if (c.level == 1) {
            h.ms(1000);   // its move ends: the girl meter shows 201
            EXPECT_EQ(label(), "levelWin");
        }
    }
}

// The meter shows the mean plus 1. (201 + 195) / 2 = 198 wins with the meter at 199, while (201 +
// 193) / 2 = 197 shows 198 and the level goes on.
TEST_F(Level, TheLevelIsWonWhenTheMeanOfTheBarsReaches198) {
    struct Case {
        int otherBar;
        const char* after;
    };
    for (auto c : {Case{195, "levelWin"}, Case{193, "level2"}}) {
        startLevel(2);
        bar(2)->showFrame(c.otherBar);
        ASSERT_TRUE(press(boy(1)));
        h.frames(101);
        release(boy(1));
        EXPECT_EQ(game().pair_arr[0]._healthbar, 201);
        EXPECT_EQ(girlMeter()->frame(), (201 + c.otherBar) / 2 + 1);
        h.ms(1000);
        EXPECT_EQ(label(), c.after) << "couple 2 at " << c.otherBar;
    }
}

// With the other bars at 203, couple 3's win makes the mean (4 x 203 + 201) / 5 = 202.6. Her
// companion moves as well, so two moves end in one level, yet the win may be logged just once.
TEST_F(Level, Level4TakesOneWinThoughACoupleAndItsCompanionBothEndTheirMoves) {
    startLevel(4);
    girlsNeverLook();
    for (int k : {1, 2, 4, 5}) bar(k)->showFrame(203);
    take();
    ASSERT_TRUE(press(boy(3)));
    h.frames(101);
    release(boy(3));
    EXPECT_TRUE(pg::Domain::host().tweens().animating(part<pg::Node>("girl_dmy_mc").get()));
    EXPECT_FALSE(part<pg::Node>("g_hand_girl4")->visible());
    h.ms(1000);
    EXPECT_EQ(label(), "gameComplete");
    game().gameWin();   // a late second win of the ended level
    EXPECT_EQ(label(), "gameComplete");
    auto log = take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "JWG - Win Level 4"), 1);
}

TEST_F(Level, TheGeeksBarStandsClearOfEveryCouple) {
    // Couples on show in levels 1 to 4.
    const int couples[] = {1, 2, 3, 5};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        startLevel(n);
        const pg::Rect geek = geekBar()->bounds();
        EXPECT_LE(geek.bottom(), 500) << "inside the game's area";
        for (int c = 1; c <= couples[n - 1]; ++c) {
            auto pair = part<pg::Node>("pair" + std::to_string(c) + "_mc");
            ASSERT_TRUE(pair) << c;
            EXPECT_FALSE(geek.intersects(pair->bounds())) << "couple " << c;
        }
    }
}

// Level 1 lasts 90 beats: tick 89 leaves 1 second and an open level, and tick 90 shows 0 and loses
// in the same beat.
TEST_F(Level, TheClockRunsOutWithTheLastTick) {
    startLevel(1);
    girlsNeverLook();
    calmTicks(89);
    EXPECT_EQ(part<pg::TextBox>("panel_mc.score_mc.time_text")->text(), "1");
    EXPECT_FALSE(game().false_alarm);
    calmTicks(1);
    EXPECT_EQ(part<pg::TextBox>("panel_mc.score_mc.time_text")->text(), "0");
    EXPECT_EQ(game()._LoseCause, "Out of time");
}

// With 70 seconds left at these ticks, the levels run for 90, 100, 120 and 180 seconds.
struct HintCase {
    int level;
    int tick;       // 70 seconds left
    int endFrame;   // the hint hides itself there
};

TEST_F(Level, TheHintShowsWith70SecondsLeftUntilItsEndFrame) {
    for (auto c : {HintCase{1, 20, 49}, HintCase{2, 30, 70}, HintCase{3, 50, 49}, HintCase{4, 110, 50}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        startLevel(c.level);
        auto hint = part("popup_mc");
        calmTicks(c.tick - 1);
        EXPECT_FALSE(hint->visible());
        calmTicks(1);
        EXPECT_TRUE(hint->visible());
        // In level 1 the hint is on frame 3 after the tick, 45 more frames bring it to 48, and the
        // next reaches 49 and hides it.
        h.frames(c.endFrame - 4);   // it started from frame 2 and moved on with the tick's frame
        EXPECT_TRUE(hint->visible());
        h.frames(1);
        EXPECT_EQ(hint->frame(), c.endFrame);
        EXPECT_FALSE(hint->visible());
    }
}

// 2 + 18 beats reach tick 20, when level 1's hint is due. The power-up is over by then, so having
// used the locker is what counts, not locker_open.
TEST_F(Level, NoHintOnceTheLockerIsUsed) {
    startLevel(1);
    calmTicks(2);
    ASSERT_TRUE(tap("locker_key_mc"));
    calmTicks(18);
    EXPECT_FALSE(part("popup_mc")->visible());
}

struct PowerUpCase {
    int level;
    int frames;          // from the locker to the power-up's end
    bool counterTo2;     // the end sets the look counter to 2
};

// The beat before the tap puts the look counter at 1, so the 0 shows that the locker reset it.
// Level 4's 7 frames are too short for two beats, so its 2 comes from the power-up's end and not
// from the clock.
TEST_F(Level, TheLockerKeepsTheFirstGirlBusyUntilThePowerUpEnds) {
    for (auto c : {PowerUpCase{1, 46, true}, PowerUpCase{2, 25, true}, PowerUpCase{3, 75, false}, PowerUpCase{4, 7, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        startLevel(c.level);
        calmTicks(1);
        h.frames(2);
        ASSERT_TRUE(tap("locker_key_mc"));
        EXPECT_TRUE(game().locker_open);
        EXPECT_TRUE(game().locker_check);
        EXPECT_EQ(game()._lookAway, 0);
        if (c.level == 3) {
            EXPECT_GT(part("car_mc")->frame(), 1);
        }
        h.frames(c.frames - 1);
        EXPECT_TRUE(game().locker_open);
        h.frames(1);
        EXPECT_FALSE(game().locker_open);
        // Level 3 leaves the counter as the ticks since the locker made it.
        EXPECT_EQ(game()._lookAway, c.counterTo2 ? 2 : 3);
    }
}

// Girl 1 of level 2 turns when the counter reaches 7; from 2 that takes five beats.
TEST_F(Level, AfterTheLevel2PowerUpTheFirstGirlTurnsOnTheFifthTick) {
    startLevel(2);
    calmTicks(1);
    h.frames(2);
    ASSERT_TRUE(tap("locker_key_mc"));
    h.frames(25);
    ASSERT_EQ(game()._lookAway, 2);
    calmTicks(4);
    EXPECT_NE(girl(1)->label(), "girl_warning");
    calmTicks(1);
    EXPECT_EQ(girl(1)->label(), "girl_warning");
}

// He warns at tick 12, may watch from 13 and is away at 17. The next 12 beats count from there, so
// the second warning comes at tick 29, not 24.
TEST_F(Level, TheBouncerTurnsEvery12TicksAndWatchesOnlyFacingTheCouples) {
    struct Case {
        int head;     // 2: facing the couples
        bool watches;
    };
    for (auto c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE("head frame " + std::to_string(c.head));
        startLevel(2);
        girlsNeverLook();
        auto bouncer = part("enemy2_mc");
        calmTicks(11);
        EXPECT_NE(bouncer->label(), "warning");
        calmTicks(1);
        ASSERT_EQ(bouncer->label(), "warning");
        part("enemy2_mc.head_mc")->showFrame(c.head);
        EXPECT_FALSE(jiltwing::main::watching(*bouncer));   // a second's warning
        calmTicks(1);
        EXPECT_EQ(jiltwing::main::watching(*bouncer), c.watches);
        calmTicks(4);
        EXPECT_EQ(bouncer->label(), "away");
        EXPECT_FALSE(jiltwing::main::watching(*bouncer));
        calmTicks(11);
        EXPECT_EQ(bouncer->label(), "away");
        calmTicks(1);
        EXPECT_EQ(bouncer->label(), "warning");
    }
}

// The three extra beats outlast the 2500 ms after which a girl strikes again, but they end at tick
// 16, before he turns away at 17.
TEST_F(Level, AWatchingBouncerStrikesOnceATurn) {
    startLevel(2);
    girlsNeverLook();
    calmTicks(12);
    part("enemy2_mc.head_mc")->showFrame(2);
    ASSERT_TRUE(press(boy(1)));
    calmTicks(1);
    EXPECT_EQ(game().lives, 2);
    EXPECT_EQ(pg::Domain::host().tweens().count(), 0u);   // no glow in level 2
    calmTicks(3);
    EXPECT_EQ(game().lives, 2);
}

TEST_F(Level, ATryAgainStartsTheLevelAfresh) {
    startLevel(1);
    ASSERT_TRUE(press(boy(1)));
    tick(19);
    // Released while the level is still on show, since release() needs the boy to be there.
    release(boy(1));
    h.frames(28);
    ASSERT_EQ(label(), "levelFail");
    ASSERT_TRUE(tap("playAgain_mc"));
    EXPECT_EQ(game().lives, 1);
    EXPECT_EQ(game()._lookAway, 0);
    EXPECT_EQ(part("panel_mc.life_mc")->frame(), 1);
    EXPECT_EQ(bar(1)->frame(), 1);
    EXPECT_EQ(geekBar()->frame(), 1);
    tick(1);
    EXPECT_EQ(game().main_timer, 89);   // one clock reaches the level
    EXPECT_EQ(game()._lookAway, 1);
}

}  // namespace
}  // namespace jwg_test
