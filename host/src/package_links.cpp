// The rating prompt, the store and more-games links, and the connectivity flag with its alert.
#include "package_class.hpp"

#include "android_pns_helper.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/analytics.hpp"
#include "pg/services/browser.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/dialog.hpp"
#include "pg/services/settings.hpp"

namespace host {

namespace {
// Sends the player to the store or the more-games page and decides when to ask for a rating. The
// two link handlers first test netConnectionAvailable and show an alert instead when it is false.
// The rating prompt has to be set up by initRatePopUp before updateRateIncrement can count towards
// it; its dialog answers go back into the prompt, whose events then reach analytics through
// onRatePopup.
constexpr std::string_view kRateTitle = "Rate This App";
constexpr std::string_view kRateMessage = "If you like this app, please rate it!";
}  // namespace

void PackageClass::initRatePopUp() {
    auto& settings = pg::Settings::instance();
    pg::RatingConfig config;
    config.appId = settings.get(pg::setting::ratingAppId);
    config.version = settings.get(pg::setting::appVersion);
    config.texts = {std::string(kRateTitle), std::string(kRateMessage), "Rate Now", "Ask Me Later", "Don't ask again"};
    // With both day limits at 0, the count of 5 events is the only threshold set here that makes
    // the player wait.
    config.thresholds.daysUntilPrompt = 0;
    config.thresholds.eventsUntilPrompt = 5;
    config.thresholds.daysBeforeReminding = 0;
    ratePopup_ = std::make_shared<pg::RatingPrompt>(config);
    // The prompt owns its presenter, so a shared pointer captured there would keep the prompt
    // alive for good. The weak one also lets an answer that comes after the prompt is gone be
    // dropped.
    std::weak_ptr<pg::RatingPrompt> client = ratePopup_;
    ratePopup_->presenter = [client](const pg::RatingChoice& c) {
        pg::Dialog::show(c.title, c.message, {c.rateLabel, c.laterLabel, c.neverLabel}, [client](int answer) {
            auto rating = client.lock();
            if (!rating) return;
            // Answers are button positions in the order given above: 0 rates, 1 postpones, and
            // anything else counts as never.
            if (answer == 0)
                rating->answerRate();
            else if (answer == 1)
                rating->answerLater();
            else
                rating->answerNever();
        });
    };
    for (auto type : {pg::events::ratingShown, pg::events::ratingRate, pg::events::ratingLater, pg::events::ratingNever})
        ratePopup_->listen(type, pg::Handler(this, &PackageClass::onRatePopup));
    // Prompting is left to updateRateIncrement, which counts the event first and then tests the
    // conditions.
    ratePopup_->setAutoPrompt(false);
}

void PackageClass::onRatePopup(pg::Event& e) {
    auto& analytics = pg::Analytics::get();
    if (e.type() == pg::events::ratingShown)
        analytics.logEvent("RatePopup Show");
    else if (e.type() == pg::events::ratingLater)
        analytics.logEvent("RatePopup Later Clicked");
    else if (e.type() == pg::events::ratingNever)
        analytics.logEvent("RatePopup Never Clicked");
    else if (e.type() == pg::events::ratingRate)
        analytics.logEvent("RatePopup Rate Clicked");
}

// Once this version is rated, or before the prompt exists, the event is not even counted.
void PackageClass::updateRateIncrement() {
    if (!ratePopup_ || ratePopup_->versionRated()) return;
    ratePopup_->countEvent();
    if (ratePopup_->conditionsMet()) ratePopup_->prompt(std::string(kRateTitle), std::string(kRateMessage));
}

void PackageClass::onRateUsClick() {
    if (!netConnectionAvailable) {
        showNetConnectionAlert();
        return;
    }
    geekBool = true;
    pg::Analytics::get().logEvent("Rate Us");
    flushSharedObjectData();
    openStorePage();
}

// The app's id is read at each opening, as the application descriptor gives it then.
void PackageClass::openStorePage() {
    // The application id is appended directly to the prefix, so the prefix must already hold
    // everything that comes before the id.
    pg::Browser::open(pg::Settings::instance().get(pg::setting::storePagePrefix) + pg::App::get().applicationId(),
                      {"market"});
}

void PackageClass::onMoreGamesClick() {
    if (!netConnectionAvailable) {
        showNetConnectionAlert();
        return;
    }
    pg::Analytics::get().logEvent("More Games");
    pg::Browser::open(pg::Settings::instance().get(pg::setting::moreGamesUrl));
    AndroidPNSHelper::getInstance().resetBadge();
}

void PackageClass::onNetworkChange(pg::Event&) { checkNetConnection(); }

void PackageClass::checkNetConnection() { net_.check(); }

// Callers return right after this, so where dialogs are not offered the request simply ends. The
// lambda needs no instance because closeHandler is static.
void PackageClass::showNetConnectionAlert() {
    if (!pg::Dialog::offered()) return;
    pg::Dialog::show("Cannot Access Internet", "Please check your internet connection and try again", {"Ok"},
                     [](int) { closeHandler(); });
}

// A link that nothing on this computer can open would otherwise do nothing at all.
void PackageClass::showNoOpenerAlert() {
    if (!pg::Dialog::offered()) return;
    pg::Dialog::show("Cannot Open Link", "There is no program on this computer to open web links with", {"Ok"},
                     [](int) { closeHandler(); });
}

void PackageClass::closeHandler() { restoreFullScreen(); }

}  // namespace host
