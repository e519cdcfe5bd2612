/*
 * Drives a RatingPrompt through simulated launches, days and answers, with its state kept in a
 * temporary directory and its day count set by hand. The fixture points the save store at a fresh
 * directory, and start() plays a launch by closing the stores and building a new prompt, so
 * whatever carries over has gone through the disk. The tests then check when the conditions are
 * met, what an answer leaves behind and which events and addresses come out. The directory, the
 * day and the browser opener are static state, so TearDown puts them back.
 */
#include "pg/services/rating_prompt.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "harness.hpp"
#include "pg/services/browser.hpp"
#include "pg/services/save_store.hpp"

namespace {

namespace fs = std::filesystem;
using pg::RatingPrompt;
using pg::RatingThresholds;

constexpr std::int64_t kDay = 20000;

pg::RatingConfig config(RatingThresholds t, std::string version = "1.1") {
    return {"123456", std::move(version),
            {"Rate This App", "If you like this app, please rate it!", "Rate Now", "Ask Me Later", "Don't ask again"},
            t};
}

class RatingPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pg-rating-XXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer, so afterwards pattern holds the
        // name of the new directory.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        pg::SaveStore::setDataDirectory(dir);
        RatingPrompt::setDayAtClockZero(kDay);
        pg::Browser::setOpener([](const std::string&) { return true; });
        pg::Browser::clearOpened();
    }
    void TearDown() override {
        // Closing writes the open stores, so it comes while the directory is still set and still
        // exists.
        pg::SaveStore::closeAll();
        pg::SaveStore::setDataDirectory({});
        RatingPrompt::setDayAtClockZero(std::nullopt);
        pg::Browser::setOpener(nullptr);
        pg::Browser::clearOpened();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A fresh start of the app: the stores are read from disk again.
    std::shared_ptr<RatingPrompt> start(RatingThresholds t, std::string version = "1.1") {
        // In p = start(...) the previous prompt is still alive here, so its counts must already be
        // in the store when this writes it; anything saved in its destructor would come too late.
        pg::SaveStore::closeAll();
        auto p = std::make_shared<RatingPrompt>(config(t, std::move(version)));
        p->setAutoPrompt(false);
        return p;
    }
    pgtest::Harness h;
    fs::path dir;
};

TEST_F(RatingPromptTest, CountsAndAnswersSurviveRestartsOfTheSameVersion) {
    const RatingThresholds host{.daysUntilPrompt = 0, .eventsUntilPrompt = 5, .daysBeforeReminding = 0};
    auto p = start(host);
    for (int i = 0; i < 4; ++i) p->countEvent();
    EXPECT_FALSE(p->conditionsMet());

    p = start(host);
    // Each start counts as one use, so the second launch reads 2. The four events came back from
    // disk, and the fifth reaches the threshold.
    EXPECT_EQ(p->useCount(), 2);
    EXPECT_EQ(p->eventCount(), 4);
    p->countEvent();
    EXPECT_TRUE(p->conditionsMet());
    p->prompt();
    EXPECT_TRUE(p->answerRate());

    p = start(host);
    EXPECT_TRUE(p->versionRated());
    EXPECT_FALSE(p->conditionsMet());

    // A new version is rated afresh, from fresh counts.
    p = start(host, "1.2");
    EXPECT_FALSE(p->versionRated());
    EXPECT_EQ(p->eventCount(), 0);
    EXPECT_EQ(p->useCount(), 1);
}

enum class Act { CountEvent, Restart, NextDay, AnswerLater, AnswerNever };

struct ThresholdCase {
    const char* name;
    RatingThresholds t;
    bool metAtStart;
    std::vector<std::pair<Act, bool>> steps;   // each step, then whether the conditions are met
};

TEST_F(RatingPromptTest, EachThresholdHoldsThePromptBackUntilReached) {
    using A = Act;
    // Traced for "reminding": putting it off on day 20000 holds the prompt back on 20001, a
    // restart does not shorten the wait, and 20002 is two days on. In "uses" the first start
    // already counts as one, so two restarts make three. An empty set of thresholds holds nothing
    // back.
    const ThresholdCase cases[] = {
        {"days", {.daysUntilPrompt = 2}, false, {{A::NextDay, false}, {A::NextDay, true}}},
        {"first day kept", {.daysUntilPrompt = 1}, false, {{A::NextDay, true}, {A::Restart, true}}},
        {"uses", {.usesUntilPrompt = 3}, false, {{A::Restart, false}, {A::Restart, true}}},
        {"events", {.eventsUntilPrompt = 2}, false, {{A::CountEvent, false}, {A::CountEvent, true}}},
        {"reminding", {.daysBeforeReminding = 2}, true,
         {{A::AnswerLater, false}, {A::NextDay, false}, {A::Restart, false}, {A::NextDay, true}}},
        {"later at once", {}, true, {{A::AnswerLater, true}}},
        {"never", {}, true, {{A::AnswerNever, false}, {A::NextDay, false}, {A::Restart, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cleared store is still open here; start() closes it, which writes it out empty, so
        // no counts or answers leak in from the case before.
        pg::SaveStore::open(std::string(RatingPrompt::kStoreName))->clear();
        std::int64_t day = kDay;
        RatingPrompt::setDayAtClockZero(day);
        auto p = start(c.t);
        EXPECT_EQ(p->conditionsMet(), c.metAtStart);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            switch (c.steps[i].first) {
                case A::CountEvent: p->countEvent(); break;
                case A::Restart: p = start(c.t); break;
                case A::NextDay: RatingPrompt::setDayAtClockZero(++day); break;
                // An answer is accepted while a prompt shows, hence the prompt() before it.
                case A::AnswerLater: p->prompt(); p->answerLater(); break;
                case A::AnswerNever: p->prompt(); p->answerNever(); break;
            }
            EXPECT_EQ(p->conditionsMet(), c.steps[i].second);
        }
    }
}

TEST_F(RatingPromptTest, PromptHandsItsTextsToThePresenterAndReportsEachAnswerOnce) {
    auto p = start({});
    std::vector<pg::RatingChoice> presented;
    p->presenter = [&](const pg::RatingChoice& c) { presented.push_back(c); };
    pgtest::Recorder rec;
    for (auto type : {pg::events::ratingShown, pg::events::ratingRate, pg::events::ratingLater, pg::events::ratingNever})
        rec.watch(*p, type);

    EXPECT_FALSE(p->answerRate());   // nothing showing
    p->prompt("Rate This App", "If you like this app, please rate it!");
    p->prompt("again", "ignored while one shows");
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0].title, "Rate This App");
    EXPECT_EQ(presented[0].message, "If you like this app, please rate it!");
    EXPECT_EQ(presented[0].rateLabel, "Rate Now");
    EXPECT_EQ(presented[0].laterLabel, "Ask Me Later");
    EXPECT_EQ(presented[0].neverLabel, "Don't ask again");
    EXPECT_TRUE(p->answerLater());
    EXPECT_FALSE(p->answerNever());
    EXPECT_TRUE(pg::Browser::opened().empty());

    p->prompt();
    EXPECT_TRUE(p->answerRate());
    EXPECT_EQ(pg::Browser::opened(), std::vector<std::string>{"market://details?id=123456"});
    // Two prompts give two pairs of events: the prompt ignored while one was showing and the two
    // refused answers left no trace here.
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"ratingShown", "ratingLater", "ratingShown", "ratingRate"}));
}

TEST_F(RatingPromptTest, AutomaticPromptingOnlyWhenSwitchedOn) {
    for (bool autoPrompt : {true, false}) {
        SCOPED_TRACE(autoPrompt);
        pg::SaveStore::open(std::string(RatingPrompt::kStoreName))->clear();
        auto p = start({.eventsUntilPrompt = 2});
        // Set after start(), which switches automatic prompting off.
        p->setAutoPrompt(autoPrompt);
        pgtest::Recorder rec;
        rec.watch(*p, pg::events::ratingShown);
        p->countEvent();
        EXPECT_TRUE(rec.seen().empty());
        p->countEvent();
        EXPECT_EQ(rec.seen().size(), autoPrompt ? 1u : 0u);
        EXPECT_EQ(p->showing(), autoPrompt);
    }
}

}  // namespace

namespace {
// A hand-edited store: counts far beyond what an int or the day count holds read as bounded counts.
TEST_F(RatingPromptTest, HugeStoredCountsStayWithinRange) {
    // 4294967296 is 2^32, which cut to 32 bits would read as 0, and "9e18" is a number stored as
    // text. For -1e300 the count is still INT_MIN after one more event, so the bound applies to
    // the sum and not before the addition.
    for (const char* count : {"1e300", "-1e300", "\"9e18\"", "4294967296"}) {
        // Closed before the file is written by hand, or the open store would hide the new contents
        // and could overwrite them.
        pg::SaveStore::closeAll();
        std::ofstream(dir / "ratingPrompt.json")
            << R"({"version":"1.1","firstUseDay":)" << count << R"(,"uses":)" << count << R"(,"events":)" << count << "}";
        auto p = std::make_shared<RatingPrompt>(config({.eventsUntilPrompt = 5}));
        p->countEvent();
        const bool negative = count[0] == '-';
        EXPECT_EQ(p->eventCount(), negative ? INT_MIN : INT_MAX) << count;
        EXPECT_EQ(p->useCount(), negative ? INT_MIN : INT_MAX) << count;
        EXPECT_GE(p->daysSinceFirstUse(), 0) << count;
    }
}
}  // namespace
