#pragma once
// The rating-prompt client: it counts uses and significant events, tells when its conditions are
// met, and on request shows a choice to rate the app now, later or never.
//
// Its counts and dates live in the save store "ratingPrompt", written after every change, so they
// survive restarts. A new app version starts the counts afresh; "rated" and "never" are kept per
// version. Days are whole days: the day at clock 0 (today's date unless a test sets it) plus the
// runtime clock.
//
// Conditions, all needed: this version neither rated nor declined; at least daysUntilPrompt days
// since the first use; at least usesUntilPrompt uses (each creation of the client counts one); at
// least eventsUntilPrompt significant events; and, after "later", at least daysBeforeReminding
// days since that answer.
//
// The client draws nothing: prompt() hands the texts to `presenter`, which the dialog layer sets,
// and the dialog reports the player's answer through answerRate/answerLater/answerNever. "Rate"
// opens the app's store page.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "pg/display/event.hpp"

namespace pg {

namespace events {
inline constexpr std::string_view ratingShown = "ratingShown";   // the prompt was shown
inline constexpr std::string_view ratingRate = "ratingRate";     // the player chose to rate
inline constexpr std::string_view ratingLater = "ratingLater";   // ... to be asked later
inline constexpr std::string_view ratingNever = "ratingNever";   // ... never to be asked again
}  // namespace events

struct RatingChoice {
    std::string title, message;
    std::string rateLabel, laterLabel, neverLabel;
};

struct RatingThresholds {
    int daysUntilPrompt = 0;
    int eventsUntilPrompt = 0;
    int daysBeforeReminding = 0;
    int usesUntilPrompt = 0;
};

struct RatingConfig {
    std::string appId;     // the store page's id
    std::string version;   // the app version being rated
    RatingChoice texts;    // the prompt's default title and message, and the three buttons
    RatingThresholds thresholds;
};

class RatingPrompt : public Emitter {
public:
    static constexpr std::string_view kStoreName = "ratingPrompt";

    explicit RatingPrompt(RatingConfig config);   // counts one use

    // On (the default), counting an event that meets the conditions shows the prompt by itself.
    void setAutoPrompt(bool on) { autoPrompt_ = on; }
    bool autoPrompt() const { return autoPrompt_; }

    void countEvent();
    int eventCount() const;
    int useCount() const;
    std::int64_t daysSinceFirstUse() const;
    bool conditionsMet() const;
    bool versionRated() const;
    bool versionDeclined() const;

    // Shows the prompt on request, whatever the conditions say; nothing while one is showing.
    void prompt();
    void prompt(std::string title, std::string message);
    bool showing() const { return showing_; }
    std::function<void(const RatingChoice&)> presenter;

    // The player's answer to the prompt showing; false (and nothing done) when none is showing.
    bool answerRate();
    bool answerLater();
    bool answerNever();

    static std::int64_t today();
    // The day at clock 0 (tests); nullopt goes back to today's date.
    static void setDayAtClockZero(std::optional<std::int64_t> day);

    const RatingConfig& config() const { return config_; }

private:
    bool finishAnswer(std::string_view type);
    void save(std::string_view key, Value v);

    RatingConfig config_;
    bool autoPrompt_ = true;
    bool showing_ = false;
};

}  // namespace pg
