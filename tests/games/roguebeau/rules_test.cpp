// The small rules of a level: the meter's bounds, the countdown's text and the boyfriend's watch
// labels.
#include <gtest/gtest.h>

#include "harness.hpp"
#include "roguebeau_fixture.hpp"
#include "top/countdown_text.hpp"

namespace {

using rbx_test::Fixture;
using Meter = Fixture;
using Watch = Fixture;

TEST(RoguebeauCountdown, ShowsMinutesAndTwoDigitSeconds) {
    // The values sit on both sides of each change in the text: 69 is one minute and 9, padded to
    // "1:09", while 10 needs no padding and 60 rolls over to a new minute. 90, 120 and 150 are the
    // three levels' starting times.
    const std::pair<int, const char*> cases[] = {{90, "1:30"}, {120, "2:00"}, {150, "2:30"}, {69, "1:09"},
                                                 {60, "1:00"}, {9, "0:09"},   {10, "0:10"},  {0, "0:00"}};
    for (auto [seconds, shown] : cases) EXPECT_EQ(roguebeau::countdownText(seconds), shown) << seconds;
}

TEST_F(Meter, StaysBetweenEmptyAndFullWhateverTheSignals) {
    setUpInProcess();
    struct Case {
        int from;
        int change;   // > 0 added, < 0 taken off
        int shown;
    };
    // Empty is 1 and not 0: 12 - 10 leaves 2, 11 - 10 lands on the bound, and 5 - 10 would be -5
    // but stops at 1. At the top, 299 + 2 stops at 300.
    const Case cases[] = {{1, 2, 3}, {299, 2, 300}, {297, 2, 299}, {300, 2, 300}, {12, -10, 2},
                          {11, -10, 1}, {5, -10, 1}, {1, -10, 1}, {150, 400, 300}};
    auto bar = std::make_shared<roguebeau::FlirtBar>();
    for (const auto& c : cases) {
        bar->initHealth();
        // initHealth puts the meter at 1, so adding one less than the wanted value reaches it
        // exactly: 11 added for a start of 12.
        bar->addHealth(c.from - 1);
        ASSERT_EQ(bar->getHealth(), c.from);
        // Both methods take a positive amount, so a negative change is passed to subtractHealth
        // with its sign turned.
        if (c.change > 0)
            bar->addHealth(c.change);
        else
            bar->subtractHealth(-c.change);
        EXPECT_EQ(bar->getHealth(), c.shown) << c.from << " " << c.change;
    }
    EXPECT_FALSE(bar->playing()) << "the meter never plays by itself";
}

TEST(RoguebeauWatchLabels, BusyClearsLookingSetsAndEverythingElseKeeps) {
    using K = roguebeau::WatchReading;
    // A look resumes at the busy label of the same number: "no_distraction3" gives "distraction3".
    // A label without a number, or with 6 on a look, counts as neither kind, and then the resume
    // label is empty.
    const struct {
        const char* label;
        K::Kind kind;
        const char* resume;
    } cases[] = {
        {"distraction1", K::Busy, ""},      {"distraction5", K::Busy, ""},
        {"no_distraction1", K::Looking, "distraction1"}, {"no_distraction3", K::Looking, "distraction3"},
        {"no_distraction5", K::Looking, "distraction5"}, {"no_distraction6", K::Unchanged, ""},
        {"shocked", K::Unchanged, ""},      {"shockover", K::Unchanged, ""},
        {"", K::Unchanged, ""},             {"distraction", K::Unchanged, ""},
        {"no_distraction", K::Unchanged, ""},
    };
    for (const auto& c : cases) {
        auto r = roguebeau::readWatchLabel(c.label);
        EXPECT_EQ(r.kind, c.kind) << c.label;
        EXPECT_EQ(r.resumeLabel, c.resume) << c.label;
    }
}

TEST_F(Watch, FollowsTheClipFromItsFirstFrameAndKeepsLookingThroughTheShock) {
    // A small clip with gaps around its labels: frames 1 and 2 have none, and frame 6 still
    // belongs to the look that starts at 5.
    h.art(R"({"symbols": {"Beefy": {"frames": 12, "labels": {"distraction2": 3, "no_distraction3": 5, "shocked": 8,
              "shockover": 10}, "children": [{"rect": [0, 0, 10, 10]}]}}})");
    auto clip = std::make_shared<pg::Clip>("Beefy");
    // Stopped first, so that finding it playing below proves that the controller starts it.
    clip->stop();
    h.stage().addChild(clip);
    auto watch = std::make_shared<roguebeau::BeefyChar>(clip);
    EXPECT_TRUE(clip->playing());
    // Frame by frame from frame 2 (the controller reads after the clip advanced).
    const struct {
        int frame;
        bool looking;
        // The last row is frame 1 after the clip has wrapped past 12. It has no label, and no
        // label changes nothing, so he still counts as looking although the same clip began as not
        // looking.
        const char* resume;
    } expected[] = {{2, false, ""}, {3, false, ""}, {4, false, ""}, {5, true, "distraction3"}, {6, true, "distraction3"},
                    {8, true, "distraction3"}, {10, true, "distraction3"}, {1, true, "distraction3"}};
    for (const auto& e : expected) {
        while (clip->frame() != e.frame) h.frames(1);
        EXPECT_EQ(watch->isLooking, e.looking) << "frame " << e.frame;
        EXPECT_EQ(watch->_currentLabel, e.resume) << "frame " << e.frame;
    }
    // A busy phase has to clear the flag before the removal. Were it still set, the last check
    // could not tell a stopped controller from a working one.
    clip->playFrom("distraction2");
    h.frames(1);
    EXPECT_FALSE(watch->isLooking);
    watch->beefyRemove();
    clip->playFrom("no_distraction3");
    h.frames(1);
    EXPECT_FALSE(watch->isLooking) << "no frame work once removed";
}

}  // namespace
