/*
 * Every push event ends up in one small store here. initPNS records the app's identity, subscribes
 * to launches, messages and tokens, and then registers the device. An arriving token is compared
 * with the stored one and sent over HTTP if it differs; the stored copy changes only when that
 * request succeeds. Badges from messages and from launches share one filter before they are
 * written. The single instance is made on first use.
 */
#include "android_pns_helper.hpp"

#include "pg/base/json.hpp"
#include "pg/base/log.hpp"
#include "pg/base/url.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/browser.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/fetch.hpp"
#include "pg/services/push.hpp"
#include "pg/services/settings.hpp"

namespace host {

namespace {
// The slot is handed out by reference so that getInstance can fill it and reset can empty it.
std::shared_ptr<AndroidPNSHelper>& instanceSlot() {
    static std::shared_ptr<AndroidPNSHelper> instance;
    return instance;
}

// Bounds for parsing launch payloads; 64 << 10 is 65536.
constexpr pg::ParseLimits kLaunchLimits{std::size_t{64} << 10, 32};
}  // namespace

AndroidPNSHelper& AndroidPNSHelper::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new AndroidPNSHelper());
    return *slot;
}

// The handlers are made from the plain pointer, so they come off both emitters before the object
// is destroyed. Without an instance there is nothing to undo, and none is created.
void AndroidPNSHelper::reset() {
    auto& slot = instanceSlot();
    if (!slot) return;
    auto* me = slot.get();
    pg::App::get().unlisten(pg::events::invoke, pg::Handler(me, &AndroidPNSHelper::onInvoke));
    pg::PushClient::get().unlisten(pg::events::pushMessage, pg::Handler(me, &AndroidPNSHelper::onPushMessage));
    pg::PushClient::get().unlisten(pg::events::pushToken, pg::Handler(me, &AndroidPNSHelper::onToken));
    slot.reset();
}

AndroidPNSHelper::AndroidPNSHelper() : store_(pg::SaveStore::open("gcmSO")) {}

// The identity is stored first because report reads it, and the listeners are in place before
// registerDevice so that a token or message it brings about is not missed.
void AndroidPNSHelper::initPNS(std::string appID, std::string appVersion, std::string environment) {
    applicationID_ = std::move(appID);
    applicationVersion_ = std::move(appVersion);
    applicationEnvironment_ = std::move(environment);
    auto& push = pg::PushClient::get();
    pg::App::get().listen(pg::events::invoke, pg::Handler(this, &AndroidPNSHelper::onInvoke));
    push.listen(pg::events::pushMessage, pg::Handler(this, &AndroidPNSHelper::onPushMessage));
    push.listen(pg::events::pushToken, pg::Handler(this, &AndroidPNSHelper::onToken));
    push.registerDevice(pg::Settings::instance().get(pg::setting::pushSenderId));
}

std::optional<std::string> AndroidPNSHelper::getBadge() const {
    pg::Value v = store_->get("badgeNumber");
    if (v.isNullish()) return std::nullopt;
    return v.toText();
}

// An absent badge removes the key, so getBadge then gives nullopt rather than an empty text.
void AndroidPNSHelper::setBadge(std::optional<std::string> badgeStr) {
    if (badgeStr)
        store_->set("badgeNumber", *badgeStr);
    else
        store_->erase("badgeNumber");
    store_->flush();
}

// With "A" stored, an arriving "A" sends nothing, while "B" is reported with "A" as the old token.
// With nothing stored, lastregId_ is left alone and the token is always reported.
void AndroidPNSHelper::onToken(pg::Event& e) {
    const std::string& token = e.text;
    pg::Value stored = store_->get("regId");
    if (!stored.isNullish()) {
        lastregId_ = stored.toText();
        if (lastregId_ != token) report(token);
    } else {
        report(token);
    }
}

// The result is appended directly to the configured address. Token "t1", no old token, app "7",
// version "2" and environment "x" give "?&registration_id=t1&app_id=7&app_version=2&apns_env=x".
std::string AndroidPNSHelper::registrationQuery(const std::string& token, const std::string& oldToken,
                                                const std::string& appID, const std::string& appVersion,
                                                const std::string& environment) {
    using pg::url::percentEncode;
    std::string q = "?&registration_id=" + percentEncode(token);
    if (!oldToken.empty()) q += "&old_registration_id=" + percentEncode(oldToken);
    q += "&app_id=" + percentEncode(appID);
    q += "&app_version=" + percentEncode(appVersion);
    q += "&apns_env=" + percentEncode(environment);
    return q;
}

void AndroidPNSHelper::report(const std::string& token) {
    std::string address = pg::Settings::instance().get(pg::setting::pushRegisterUrl) +
                          registrationQuery(token, lastregId_, applicationID_, applicationVersion_, applicationEnvironment_);
    auto request = pg::Fetch::get(std::move(address));
    // The token counts as reported only once the back end took it, so a failed report is made
    // again at the next start. Neither the token nor the address is ever logged.
    std::weak_ptr<pg::SaveStore> store = store_;
    // The reply may come after this call has returned, so the handler copies the token text and
    // holds the store weakly: if the store is gone by then, nothing is written.
    request->listen(pg::events::loaded, pg::Handler::token(this, "reported", [store, token](pg::Event&) {
        pg::log::debug("push: the device token was reported");
        if (auto s = store.lock()) {
            s->set("regId", token);
            s->flush();
        }
    }));
    request->listen(pg::events::failed, pg::Handler::token(this, "reportFailed", [](pg::Event& e) {
        pg::log::debug("push: reporting the device token failed (status " + std::to_string(e.code) + ")");
    }));
}

void AndroidPNSHelper::takeBadge(const pg::Value& badge) {
    if (badge.isNumber() || badge.isText())
        setBadge(badge.toText());
    else
        pg::log::debug("push: a badge that is neither a number nor a text was ignored");
}

void AndroidPNSHelper::onPushMessage(pg::Event& e) {
    const pg::Value& payload = e.data;
    if (!payload.isObject()) {
        pg::log::debug("push: a message without an object payload was ignored");
        return;
    }
    pg::Value badge = payload.get("badge");
    // Only an absent or null badge is skipped, so a 0 gets through and is stored as "0".
    if (!badge.isNullish()) takeBadge(badge);
}

void AndroidPNSHelper::onInvoke(pg::Event& e) {
    if (e.text != "openUrl") return;
    pg::Value first = e.data.at(0);
    if (!first.isText()) {
        pg::log::debug("push: a launch without a payload text was ignored");
        return;
    }
    // The first launch argument is JSON text, unlike a push message, whose payload is already a
    // value. For example, {"badge":3} stores "3".
    auto parsed = pg::tryParseJson(first.toText(), nullptr, kLaunchLimits);
    if (!parsed) {
        pg::log::debug("push: a launch payload that is not JSON was ignored");
        return;
    }
    if (!parsed->isObject()) {
        pg::log::debug("push: a launch payload that is not a JSON object was ignored");
        return;
    }
    pg::Value badge = parsed->get("badge");
    // The badge and the address are independent: a badge that is refused does not keep the address
    // from being opened.
    if (badge.truthy()) takeBadge(badge);
    pg::Value address = parsed->get("open_url");
    // Only a web address is opened; the browser layer refuses anything else.
    if (address.isText() && !address.toText().empty()) pg::Browser::open(address.toText());
}

}  // namespace host
