/*
 * Decides when to ask for a rating and records the answer in a save store, where the counts live.
 * Construction counts one use and restarts the counts when the configured version differs from the
 * stored one. countEvent adds an event and, with autoPrompt_ set, prompts once conditionsMet
 * agrees. prompt raises showing_, which the three answer methods require; each saves its answer
 * before finishAnswer lowers the flag and emits the outcome.
 */
#include "pg/services/rating_prompt.hpp"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include "pg/base/log.hpp"
#include "pg/display/runtime.hpp"
#include "pg/services/browser.hpp"
#include "pg/services/save_store.hpp"

namespace pg {

namespace {

constexpr std::int64_t kDayUs = std::int64_t{86400} * 1000 * 1000;

// Keys of the store.
constexpr std::string_view kVersion = "version";
constexpr std::string_view kFirstUseDay = "firstUseDay";
constexpr std::string_view kUses = "uses";
constexpr std::string_view kEvents = "events";
constexpr std::string_view kRemindDay = "remindFromDay";
constexpr std::string_view kRatedVersion = "ratedVersion";
constexpr std::string_view kDeclinedVersion = "declinedVersion";

std::optional<std::int64_t>& injectedDay() {
    static std::optional<std::int64_t> day;
    return day;
}

// Read once, so the day moves only with the runtime clock.
std::int64_t dateAtStart() {
    static const std::int64_t day = std::chrono::duration_cast<std::chrono::days>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count();
    return day;
}

std::shared_ptr<SaveStore> store() { return SaveStore::open(std::string(RatingPrompt::kStoreName)); }

// A damaged or hand-edited store reads as 0 rather than as nonsense, and a count beyond any real
// one as the largest that still counts on.
std::int64_t whole(std::string_view key) {
    // Small enough that adding one or a number of days to the result cannot overflow 64 bits.
    constexpr double kMost = 1e12;
    double d = store()->get(key).toNumber();
    return std::isfinite(d) ? static_cast<std::int64_t>(std::clamp(d, -kMost, kMost)) : 0;
}

bool sameVersion(std::string_view key, const std::string& version) {
    Value v = store()->get(key);
    return v.isText() && v.toText() == version;
}

}  // namespace

RatingPrompt::RatingPrompt(RatingConfig config) : config_(std::move(config)) {
    auto s = store();
    if (!sameVersion(kVersion, config_.version)) {
        // The rated and declined keys stay: they hold a version text, so they stop matching by
        // themselves once the version changes.
        for (auto key : {kFirstUseDay, kUses, kEvents, kRemindDay}) s->erase(key);
        s->set(kVersion, config_.version);
    }
    if (!s->has(kFirstUseDay)) s->set(kFirstUseDay, today());
    s->set(kUses, whole(kUses) + 1);
    s->flush();
}

void RatingPrompt::countEvent() {
    save(kEvents, whole(kEvents) + 1);
    // The event is saved first, so it counts towards the threshold tested here.
    if (autoPrompt_ && !showing_ && conditionsMet()) prompt();
}

int RatingPrompt::eventCount() const { return int(std::clamp<std::int64_t>(whole(kEvents), INT_MIN, INT_MAX)); }
int RatingPrompt::useCount() const { return int(std::clamp<std::int64_t>(whole(kUses), INT_MIN, INT_MAX)); }

std::int64_t RatingPrompt::daysSinceFirstUse() const {
    std::int64_t days = today() - whole(kFirstUseDay);
    return days > 0 ? days : 0;   // a clock set back counts as the same day
}

bool RatingPrompt::versionRated() const { return sameVersion(kRatedVersion, config_.version); }
bool RatingPrompt::versionDeclined() const { return sameVersion(kDeclinedVersion, config_.version); }

bool RatingPrompt::conditionsMet() const {
    const auto& t = config_.thresholds;
    if (versionRated() || versionDeclined()) return false;
    if (daysSinceFirstUse() < t.daysUntilPrompt) return false;
    if (useCount() < t.usesUntilPrompt) return false;
    if (eventCount() < t.eventsUntilPrompt) return false;
    // With an answer of "later" on day 100 and 7 days before reminding, the store holds 107: days
    // up to 106 are refused and day 107 passes.
    return !store()->has(kRemindDay) || today() >= whole(kRemindDay);
}

void RatingPrompt::prompt() { prompt(config_.texts.title, config_.texts.message); }

void RatingPrompt::prompt(std::string title, std::string message) {
    if (showing_) return;
    // Raised before the event goes out, because a listener may answer from inside it and the
    // answer methods refuse while the flag is down.
    showing_ = true;
    RatingChoice choice = config_.texts;
    choice.title = std::move(title);
    choice.message = std::move(message);
    emit(events::ratingShown);
    // A listener may have answered already.
    if (!showing_) return;
    if (presenter)
        presenter(choice);
    else
        log::debug("rating prompt: nothing presents it; waiting for an answer");
}

bool RatingPrompt::answerRate() {
    if (!showing_) return false;
    // Saved before the page is opened, so the version counts as rated even when no app id is set.
    save(kRatedVersion, config_.version);
    if (config_.appId.empty())
        log::warn("rating prompt: no app id is set; the store page was not opened");
    else
        Browser::open("market://details?id=" + config_.appId, {"market"});
    return finishAnswer(events::ratingRate);
}

bool RatingPrompt::answerLater() {
    if (!showing_) return false;
    save(kRemindDay, today() + config_.thresholds.daysBeforeReminding);
    return finishAnswer(events::ratingLater);
}

bool RatingPrompt::answerNever() {
    if (!showing_) return false;
    save(kDeclinedVersion, config_.version);
    return finishAnswer(events::ratingNever);
}

bool RatingPrompt::finishAnswer(std::string_view type) {
    // Lowered before the event, so a listener can call prompt again and a second answer to the
    // same prompt returns false.
    showing_ = false;
    emit(type);
    return true;
}

void RatingPrompt::save(std::string_view key, Value v) {
    auto s = store();
    s->set(key, std::move(v));
    s->flush();
}

std::int64_t RatingPrompt::today() {
    std::int64_t base = injectedDay() ? *injectedDay() : dateAtStart();
    // The clock is in microseconds and the division drops part days: base day 20000 with 36 hours
    // on the clock gives 20001. The day thus turns every 24 hours of clock time, not at midnight.
    return base + Runtime::get().now() / kDayUs;
}

void RatingPrompt::setDayAtClockZero(std::optional<std::int64_t> day) { injectedDay() = day; }

}  // namespace pg
