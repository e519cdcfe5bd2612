#pragma once
// The push-message client. There is no push service here: the device token and the messages come
// from outside through the static inject calls (tests, or the command line of the program).
//
// registerDevice(sender) with an empty sender id is refused at once with events::failed (text:
// why). Otherwise the client is registered and hands over the token it holds at once
// (events::pushToken, text = token), as every registration does, then the messages injected
// meanwhile (events::pushMessage); later injections are handed over as they come. Listeners added before registerDevice are
// therefore never late. The token is a secret: it is never logged.
#include <string>
#include <string_view>
#include <vector>

#include "pg/display/event.hpp"

namespace pg {

namespace events {
inline constexpr std::string_view pushToken = "pushToken";      // text = the device token
inline constexpr std::string_view pushMessage = "pushMessage";  // data = the payload object; undefined when the payload is not a JSON object
}  // namespace events

class PushClient : public Emitter {
public:
    static PushClient& get();

    void registerDevice(const std::string& senderId);
    bool registered() const { return registered_; }

    // The device token the push service gave. A token may hold only letters, digits and "-_:.",
    // as real tokens do (it ends up unencoded in a query); any other token, or an empty one, is
    // refused with a warning that does not show it.
    static void injectToken(std::string token);
    // A push message through which the app was reached, as JSON text.
    static void injectMessage(std::string_view payloadJson);
    // A launch from a notification: the app is invoked with the reason "openUrl" and the payload
    // text as its one argument.
    static void injectLaunch(std::string payloadJson);

    void reset();   // tests: no listeners, unregistered, nothing pending

private:
    PushClient() = default;
    void sendToken();
    void sendMessage(const Value& payload);

    bool registered_ = false;
    std::string token_;
    std::vector<Value> queued_;
};

}  // namespace pg
