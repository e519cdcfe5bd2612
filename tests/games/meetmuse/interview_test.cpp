// The interview: the slide of the question list and when it takes taps, questions asked once,
// the pan, the answers' timing and places, and the slide's stop of the module's tweens only.
#include <algorithm>

#include "meetmuse_fixture.hpp"
#include "pg/display/tweens.hpp"

namespace {

using MeetmuseInterview = mm_test::Fixture;

// Keeps only the lines for asked questions, in their order, so that a tap that was refused shows
// as an empty list.
std::vector<std::string> selects(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.starts_with("MT - Select Question")) out.push_back(l);
    return out;
}

TEST_F(MeetmuseInterview, TheListSlidesInEntryByEntryAndTakesTapsOnlyOnceItIsIn) {
    loadModule();
    playTitle();
    openInterview();
    const double start = double(slideStart);
    // Waits until the given time after the slide began, whatever the time is now, so the checks do
    // not drift.
    auto at = [&](double ms) { h.ms(ms - (double(h.now()) - start) / 1000); };
    EXPECT_EQ(node("pan_bg.noReason")->x(), 0);
    for (int k = 1; k <= 10; ++k) {
        // Entry k arrives at 250 * k ms, six frames at 24 a second: entry 1 is still on its way at
        // 220 ms and in place at 251 ms, when entry 2 has not yet left x 900.
        at(250.0 * k - 30);
        EXPECT_NE(node(entry(k))->x(), -200) << k;
        at(250.0 * k + 1);
        EXPECT_EQ(node(entry(k))->x(), -200) << k;
        // After the tenth entry there is no next one to wait, and at 2501 ms the list is already
        // armed, so the checks below would no longer hold.
        if (k == 10) break;
        EXPECT_EQ(node(entry(k + 1))->x(), 900) << "entry " << k + 1 << " waits for entry " << k;
        // Not armed yet, and the cover is over the list.
        EXPECT_FALSE(node(entry(1))->isListening(pg::events::tap));
        EXPECT_FALSE(tap(entry(1)));
    }
    // The cover lies over the list at x 0 and is moved far to the left when the slide ends.
    EXPECT_LT(node("pan_bg.noReason")->x(), -1000);
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(node(entry(k))->isListening(pg::events::tap)) << k;
    EXPECT_TRUE(selects(take()).empty());
    EXPECT_TRUE(tap(entry(4)));
    EXPECT_EQ(selects(take()), std::vector<std::string>{"MT - Select Question 4"});
}

TEST_F(MeetmuseInterview, EachQuestionIsAskedOnceAndLaterSlidesAreCovered) {
    startInProcess();
    playTitle();
    openInterview();
    const std::vector<int> order = {10, 3, 7, 1, 8};
    for (std::size_t i = 0; i < order.size(); ++i) {
        waitForList();
        for (int n = 1; n <= 10; ++n) {
            // Searches only the first i questions of the order, those asked so far; the end of
            // that range means not found. In the first round the range is empty, so every entry
            // must be ON.
            bool asked = std::find(order.begin(), order.begin() + std::ptrdiff_t(i), n) != order.begin() + std::ptrdiff_t(i);
            EXPECT_EQ(clip(entry(n))->frameLabel(), asked ? "OFF" : "ON") << n;
            if (asked) {
                EXPECT_FALSE(tap(entry(n))) << "asked " << n << " taken again";
            }
        }
        ASSERT_TRUE(tap(entry(order[i])));
        // The answers appear 5 seconds after the pick. Two taps on next and one on continue then
        // step through the three dates.
        h.ms(5000);
        ASSERT_TRUE(tap("nextAns_btn"));
        ASSERT_TRUE(tap("nextAns_btn"));
        ASSERT_TRUE(tap("continue_btn"));
        if (i + 1 < order.size()) {
            // The pan back and the next slide: the list shows again but stays covered.
            h.ms(3000);
            EXPECT_TRUE(node("pan_bg.quesPanel")->visible());
            EXPECT_FALSE(tap(entry(order[i + 1])));
        }
        slideStart = h.now() - 1'000'000;   // after the 2 s pan back, a second ago
    }
    h.frames(4);
    EXPECT_EQ(section(), "DATE_SELECTION");
    EXPECT_EQ(game().askedQuesArr, order);
    EXPECT_EQ(game().NoOfQuestAsked, 5);
    EXPECT_EQ(selects(take()), (std::vector<std::string>{"MT - Select Question 10", "MT - Select Question 3",
                                                         "MT - Select Question 7", "MT - Select Question 1",
                                                         "MT - Select Question 8"}));
}

TEST_F(MeetmuseInterview, NoEntryTakesATapWhileThePanBackCarriesTheListInUncovered) {
    startInProcess();
    playTitle();
    openInterview();
    waitForList();
    ASSERT_TRUE(tap(entry(1)));
    h.ms(5000);
    ASSERT_TRUE(tap("nextAns_btn"));
    ASSERT_TRUE(tap("nextAns_btn"));
    ASSERT_TRUE(tap("continue_btn"));
    take();
    // The pan ends at 2000 ms and the slide at 4500 ms. The times tried fall in both, and the 600
    // ms added after the last one reach 4600 ms, just past the end.
    const std::int64_t back = h.now();
    // The 2 s pan back brings the list in from the right, its entries at their start places, and
    // then the 2.5 s slide puts them in place one by one under the cover.
    for (double at : {100.0, 400.0, 900.0, 1600.0, 2400.0, 4000.0}) {
        h.ms(at - double(h.now() - back) / 1000);
        // Entry 1 is left out because it was already asked and would refuse a tap anyway.
        for (int n = 2; n <= 10; ++n) EXPECT_FALSE(tap(entry(n))) << "entry " << n << " at " << at << " ms";
    }
    EXPECT_TRUE(selects(take()).empty());
    h.ms(600);
    EXPECT_TRUE(tap(entry(5))) << "in place once the slide is over";
    EXPECT_EQ(selects(take()), std::vector<std::string>{"MT - Select Question 5"});
}

TEST_F(MeetmuseInterview, PanAndAnswersFollowTheirTimesAndPlaces) {
    loadModule(5);
    playTitle();
    openInterview();
    const auto dates = drawnDates();
    waitForList();
    ASSERT_TRUE(tap(entry(6)));
    const double pick = double(h.now());
    auto at = [&](double ms) { h.ms(ms - (double(h.now()) - pick) / 1000); };
    EXPECT_FALSE(node("pan_bg.quesPanel")->visible());
    // Each pair of times brackets one change: the pan ends and the question shows at 2000 ms, and
    // the question gives way to the first answer at 5000 ms.
    at(1990);
    EXPECT_FALSE(node("pan_bg.questionBlock_mc")->visible());
    EXPECT_GT(node("pan_bg")->x(), -1024);
    at(2001);
    EXPECT_EQ(node("pan_bg")->x(), -1024);
    EXPECT_TRUE(node("pan_bg.questionBlock_mc")->visible());
    EXPECT_EQ(clip("pan_bg.questionBlock_mc")->frame(), 6);
    at(4999);
    EXPECT_FALSE(node("answer_mc")->visible());
    at(5000);
    EXPECT_FALSE(node("pan_bg.questionBlock_mc")->visible());

    struct Step {
        double balloon, button;
        const char* shown;
        const char* hidden;
    };
    // The balloon moves 200 to the right for each place and the button stays 27 to its left, as in
    // 520 - 493. Next serves the first two answers and continue the third, and the hidden button
    // moves along so that it is in place when it takes over.
    const Step steps[] = {{320, 293, "nextAns_btn", "continue_btn"},
                          {520, 493, "nextAns_btn", "continue_btn"},
                          {720, 693, "continue_btn", "nextAns_btn"}};
    for (int place = 0; place < 3; ++place) {
        const Step& s = steps[place];
        EXPECT_TRUE(node("answer_mc")->visible());
        EXPECT_EQ(clip("answer_mc")->frameLabel(), dates[std::size_t(place)] + "_6");
        EXPECT_EQ(node("answer_mc")->x(), s.balloon);
        EXPECT_TRUE(node(s.shown)->visible()) << place;
        EXPECT_FALSE(node(s.hidden)->visible()) << place;
        EXPECT_EQ(node(s.shown)->x(), s.button);
        EXPECT_EQ(node(s.hidden)->x(), s.button);
        ASSERT_TRUE(tap(s.shown));
    }
    for (const char* n : {"answer_mc", "nextAns_btn", "continue_btn"}) EXPECT_FALSE(node(n)->visible()) << n;
    // Balloon and buttons are back at the first place already, ready for the next question's first
    // answer.
    EXPECT_EQ(node("answer_mc")->x(), 320);
    EXPECT_EQ(node("nextAns_btn")->x(), 293);
    EXPECT_EQ(node("continue_btn")->x(), 293);
    // The cover returns as soon as continue is tapped, before the pan back begins to show the
    // list.
    EXPECT_EQ(node("pan_bg.noReason")->x(), 0);
    EXPECT_TRUE(node("pan_bg.quesPanel")->visible());
    h.ms(2000);
    EXPECT_EQ(node("pan_bg")->x(), 0);
    EXPECT_EQ(node(entry(1))->x(), 900) << "the next slide starts from the remembered places";
}

TEST_F(MeetmuseInterview, TheSlideStopsOnlyTheModulesOwnTweensAndCalls) {
    loadModule();
    playTitle();
    auto marker = std::make_shared<pg::Node>();
    h.stage().addChild(marker);
    bool called = false;
    auto& hostTweens = pg::Domain::host().tweens();
    // The tween and the call belong to the host and are started before the interview opens, so
    // they are running when the slide stops the module's tweens. They last 4 and 3 seconds, and
    // the wait of 4100 ms outlasts both; a stop that reached the host's would leave the marker
    // short of 100 or the call unmade.
    hostTweens.to(marker, 4, {.x = 100.0}, {.ease = pg::Ease::Linear});
    hostTweens.delayedCall(3, [&] { called = true; });
    openInterview();
    h.ms(4100);
    EXPECT_EQ(marker->x(), 100);
    EXPECT_TRUE(called);
    marker->removeFromParent();
}

}  // namespace
