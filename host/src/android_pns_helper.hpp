#pragma once
// Push registration: registers the device at every start, reports a device token that differs
// from the one last reported to the push back end, keeps the badge from push messages and
// launches, and opens the web address a launch from a notification carries.
//
// Store "gcmSO": `regId` (the token last reported successfully) and `badgeNumber` (text).
#include <memory>
#include <optional>
#include <string>

#include "pg/display/event.hpp"
#include "pg/services/save_store.hpp"

namespace host {

class AndroidPNSHelper : public pg::Emitter {
public:
    static AndroidPNSHelper& getInstance();
    // Drops the instance, so the next getInstance opens the store afresh (a new start).
    static void reset();

    void initPNS(std::string appID, std::string appVersion, std::string environment);

    std::optional<std::string> getBadge() const;
    void setBadge(std::optional<std::string> badgeStr);
    void resetBadge() { setBadge(std::nullopt); }

    const std::string& lastregId() const { return lastregId_; }

    // The registration query: "?" then each field as "&name=value", values percent-encoded.
    static std::string registrationQuery(const std::string& token, const std::string& oldToken,
                                         const std::string& appID, const std::string& appVersion,
                                         const std::string& environment);

private:
    AndroidPNSHelper();
    void onToken(pg::Event& e);
    void onPushMessage(pg::Event& e);
    void onInvoke(pg::Event& e);
    void report(const std::string& token);
    // A badge is a number (stored as its text) or a text; anything else is refused.
    void takeBadge(const pg::Value& badge);

    std::string applicationID_, applicationVersion_, applicationEnvironment_;
    std::string lastregId_;
    std::shared_ptr<pg::SaveStore> store_;
};

}  // namespace host
