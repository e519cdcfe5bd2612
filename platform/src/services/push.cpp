/*
 * Passes device tokens and message payloads that are handed in from outside to listeners, as
 * events on one shared emitter. Until registerDevice succeeds, the latest token waits in token_
 * and messages wait in queued_. Registration then emits the token first and the messages in
 * arrival order. From then on each injection emits at once and flushes the runtime's scripts.
 */
#include "pg/services/push.hpp"

#include <algorithm>

#include "pg/base/json.hpp"
#include "pg/base/log.hpp"
#include "pg/display/runtime.hpp"
#include "pg/runtime/app.hpp"

namespace pg {

namespace {
bool tokenChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == ':' || c == '.';
}

constexpr std::size_t kMaxToken = 4096;
constexpr ParseLimits kPayloadLimits{std::size_t{64} << 10, 32};
}  // namespace

PushClient& PushClient::get() {
    // Shared, so handlers can hold it like any emitter; never freed.
    static std::shared_ptr<PushClient> client(new PushClient());
    return *client;
}

void PushClient::registerDevice(const std::string& senderId) {
    if (senderId.empty()) {
        log::warn("push: registration refused: no sender id is set");
        Event e(events::failed);
        e.text = "no sender id is set";
        emit(e);
        return;
    }
    registered_ = true;
    log::debug("push: registered");
    if (!token_.empty()) sendToken();
    // Moved to a local first, so a handler that calls reset or registers again during the loop
    // cannot change the list being walked.
    auto queued = std::move(queued_);
    queued_.clear();
    for (const Value& payload : queued) sendMessage(payload);
}

void PushClient::injectToken(std::string token) {
    // A refused token leaves the earlier one in place.
    if (token.empty() || token.size() > kMaxToken || !std::all_of(token.begin(), token.end(), tokenChar)) {
        log::warn("push: refused an injected token that is not a device token");
        return;
    }
    auto& client = get();
    client.token_ = std::move(token);
    if (client.registered_) {
        client.sendToken();
        Runtime::get().flushScripts();
    }
}

void PushClient::injectMessage(std::string_view payloadJson) {
    auto parsed = tryParseJson(payloadJson, nullptr, kPayloadLimits);
    // Anything but a JSON object becomes a default Value, so a malformed payload still produces a
    // message event.
    Value payload = parsed && parsed->isObject() ? *parsed : Value();
    if (!parsed)
        log::debug("push: a message payload is not JSON; handed over without it");
    else if (!parsed->isObject())
        log::debug("push: a message payload is not a JSON object; handed over without it");
    auto& client = get();
    if (!client.registered_) {
        client.queued_.push_back(payload);
        return;
    }
    client.sendMessage(payload);
    Runtime::get().flushScripts();
}

void PushClient::injectLaunch(std::string payloadJson) {
    App::get().invoke("openUrl", Value::array({Value(std::move(payloadJson))}));
}

// Listeners go along with the state, so they must be added again before the next registerDevice.
void PushClient::reset() {
    unlistenAll();
    registered_ = false;
    token_.clear();
    queued_.clear();
}

void PushClient::sendToken() {
    Event e(events::pushToken);
    e.text = token_;
    emit(e);
}

void PushClient::sendMessage(const Value& payload) {
    Event e(events::pushMessage);
    e.data = payload;
    emit(e);
}

}  // namespace pg
