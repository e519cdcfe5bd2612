/*
 * Runs property tweens and delayed calls on the harness clock, which the tests advance with ms()
 * and read in microseconds with now(). Tweens belong to the engine of a domain, and the tests
 * check how they end: on time, replaced in part or in full, killed, or holding the last reference
 * to their target.
 */
#include <gtest/gtest.h>

#include "harness.hpp"
#include "pg/display/tweens.hpp"

using namespace pg;

TEST(Tweens, ReachTheTargetOnTimeEvenAtFrameRateZero) {
    pgtest::Harness h;
    h.stage().setFrameRate(0);
    auto n = std::make_shared<Node>();
    std::int64_t doneAt = -1;
    Domain::host().tweens().to(n, 0.5, TweenTo{.x = 100}, {.ease = Ease::Linear, .onComplete = [&] { doneAt = h.now(); }});
    h.ms(250);
    EXPECT_NEAR(n->x(), 50, 4);
    h.ms(300);
    EXPECT_DOUBLE_EQ(n->x(), 100);
    // The time runs on to 550 ms, yet the callback sees exactly 0.5 s, the tween's own end.
    EXPECT_EQ(doneAt, 500000);
}

TEST(Tweens, ANewTweenOfTheSamePropertyReplacesTheOldOneWhichNeverCompletes) {
    pgtest::Harness h;
    auto n = std::make_shared<Node>();
    auto& tw = Domain::host().tweens();
    int oldDone = 0, newDone = 0;
    tw.to(n, 1, TweenTo{.x = 100, .alpha = 0}, {.onComplete = [&] { ++oldDone; }});
    h.ms(100);
    // This takes over x only. The first tween goes on with alpha, so it still reaches its end and
    // completes once.
    tw.to(n, 1, TweenTo{.x = -100}, {.onComplete = [&] { ++newDone; }});
    h.ms(2000);
    EXPECT_DOUBLE_EQ(n->x(), -100);
    EXPECT_DOUBLE_EQ(n->alpha(), 0);   // the old tween kept its other property
    EXPECT_EQ(oldDone, 1);
    EXPECT_EQ(newDone, 1);

    // Fully replaced: dropped without completion.
    oldDone = 0;
    tw.to(n, 1, TweenTo{.y = 50}, {.onComplete = [&] { ++oldDone; }});
    // y was the only property of the tween before, which now has nothing left to do and is dropped
    // without its callback.
    tw.to(n, 1, TweenTo{.y = 10});
    h.ms(2000);
    EXPECT_EQ(oldDone, 0);
    EXPECT_DOUBLE_EQ(n->y(), 10);
}

TEST(Tweens, EachDomainHasItsOwnEngineAndKillingOneLeavesTheOther) {
    pgtest::Harness h;
    auto n = std::make_shared<Node>();
    auto m = std::make_shared<Node>();
    Domain game("game", &Domain::host());
    int hostDone = 0, gameDone = 0, calls = 0;
    Domain::host().tweens().to(n, 0.2, TweenTo{.x = 10}, {.onComplete = [&] { ++hostDone; }});
    game.tweens().to(m, 0.2, TweenTo{.x = 10}, {.onComplete = [&] { ++gameDone; }});
    game.tweens().delayedCall(0.1, [&] { ++calls; });
    // No time has passed yet, so m must stay at 0; the delayed call is dropped together with the
    // tween.
    game.tweens().killAll();
    h.ms(500);
    EXPECT_EQ(hostDone, 1);
    EXPECT_EQ(gameDone, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(m->x(), 0);
}

TEST(Tweens, DelayedCallsFireExactlyAndEasesKeepTheirEnds) {
    pgtest::Harness h;
    std::int64_t at = 0;
    Domain::host().tweens().delayedCall(1.5, [&] { at = h.now(); });
    h.ms(2000);
    EXPECT_EQ(at, 1500000);
    // The loop counts through the enum's values, so an ease placed outside Linear to BounceOut
    // would not be tested.
    for (int e = int(Ease::Linear); e <= int(Ease::BounceOut); ++e) {
        EXPECT_NEAR(ease(Ease(e), 0), 0, 1e-9) << e;
        EXPECT_NEAR(ease(Ease(e), 1), 1, 1e-9) << e;
    }
    // A quarter circle: sqrt(1 - (0.5 - 1)^2) = sqrt(0.75).
    EXPECT_NEAR(ease(Ease::CircOut, 0.5), std::sqrt(0.75), 1e-12);
}

TEST(Tweens, ATargetDroppedByEveryoneElseRunsToItsEndAndIsThenLetGo) {
    pgtest::Harness h;
    auto parent = std::make_shared<Container>();
    auto child = std::make_shared<Node>();
    parent->addChild(child);
    // A weak pointer, so that watching the node does not keep it alive. Once the parent and the
    // local pointer let go, only the tween holds it.
    std::weak_ptr<Node> watch = child;
    double endAlpha = -1;
    Domain::host().tweens().to(child, 0.3, TweenTo{.alpha = 0},
                               {.onComplete = [&] { endAlpha = watch.lock() ? watch.lock()->alpha() : -1; }});
    parent->removeChild(child.get());
    child.reset();
    h.ms(100);
    EXPECT_FALSE(watch.expired());
    h.ms(300);
    EXPECT_DOUBLE_EQ(endAlpha, 0);
    EXPECT_TRUE(watch.expired());
}

TEST(Tweens, EveryPropertyReachesItsTarget) {
    pgtest::Harness h;
    auto n = std::make_shared<Node>();
    Domain::host().tweens().to(n, 0.2,
                               TweenTo{.scaleX = 2, .scaleY = 0.5, .rotation = 90, .glowAlpha = 0.8, .glowBlur = 12,
                                       .glowStrength = 3});
    h.ms(300);
    EXPECT_DOUBLE_EQ(n->scaleX(), 2);
    EXPECT_DOUBLE_EQ(n->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(n->rotation(), 90);
    // The test never gives the node a glow, so the tween has to create one. The single glowBlur
    // value drives both blurX and blurY.
    ASSERT_TRUE(n->glow());
    EXPECT_DOUBLE_EQ(n->glow()->alpha, 0.8);
    EXPECT_DOUBLE_EQ(n->glow()->blurX, 12);
    EXPECT_DOUBLE_EQ(n->glow()->blurY, 12);
    EXPECT_DOUBLE_EQ(n->glow()->strength, 3);
}
