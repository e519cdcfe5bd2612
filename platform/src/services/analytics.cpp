/*
 * Records named events in three places: the debug log, a JSON-lines file in the save data
 * directory and a bounded list in memory. Both logEvent overloads check the name and pass the
 * built event to record, which appends it to the file before moving it into the list. Sessions are
 * a counter and an open flag, and events are accepted whether or not a session is open.
 */
#include "pg/services/analytics.hpp"

#include <fstream>

#include "pg/base/json.hpp"
#include "pg/base/log.hpp"
#include "pg/base/value.hpp"
#include "pg/display/runtime.hpp"
#include "pg/services/save_store.hpp"

namespace pg {

Analytics& Analytics::get() {
    static Analytics client;
    return client;
}

void Analytics::setDebugLines(bool on) { debug_ = on; }

void Analytics::startSession(std::string_view key) {
    // A start during an open session ends that one first, so sessions never nest and the debug log
    // shows each end before the next start.
    if (open_) endSession();
    ++sessions_;
    open_ = true;
    debug("analytics: session " + std::to_string(sessions_) + " started" + (key.empty() ? " without a key" : ""));
}

void Analytics::endSession() {
    if (!open_) return;
    open_ = false;
    debug("analytics: session " + std::to_string(sessions_) + " ended");
}

void Analytics::logEvent(std::string_view name) {
    if (name.empty()) {
        log::warn("analytics: an event without a name was not recorded");
        return;
    }
    record({std::string(name), {}});
}

void Analytics::logEvent(std::string_view name, std::string_view param, std::string_view value) {
    if (name.empty()) {
        log::warn("analytics: an event without a name was not recorded");
        return;
    }
    AnalyticsEvent event{std::string(name), {}};
    if (param.empty())
        log::warn("analytics: event \"" + event.name + "\" has a parameter without a name; recorded without it");
    else
        event.params.emplace(param, value);
    record(std::move(event));
}

std::vector<std::string> Analytics::names() const {
    std::vector<std::string> out;
    out.reserve(events_.size());
    for (const auto& e : events_) out.push_back(e.name);
    return out;
}

std::filesystem::path Analytics::file() { return SaveStore::dataDirectory() / "analytics.jsonl"; }

// Clears only what is in memory, without logging an end for an open session; lines already in the
// file stay.
void Analytics::reset() {
    events_.clear();
    sessions_ = 0;
    open_ = false;
    debug_ = true;
    writeFailed_ = false;
}

void Analytics::record(AnalyticsEvent event) {
    debug("analytics: event \"" + event.name + "\"");
    append(event);
    // At the limit the oldest event makes room, so the list never exceeds kMemoryLimit while the
    // file keeps growing.
    if (events_.size() >= kMemoryLimit) events_.erase(events_.begin());
    events_.push_back(std::move(event));
}

void Analytics::append(const AnalyticsEvent& event) {
    Value params = Value::object();
    for (const auto& [k, v] : event.params) params.set(k, v);
    Value line = Value::object();
    line.set("t", Runtime::get().millis());
    line.set("session", sessionNumber());
    line.set("event", event.name);
    line.set("params", params);

    const auto path = file();
    std::error_code ec;
    // The error code is not read: if the directory cannot be made, opening the file fails and the
    // stream check below reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << toJson(line) << '\n';
    // Pushes the buffered line out now, so that a write error shows in the stream state tested
    // next.
    out.flush();
    // One warning per run of failures, not one per event.
    if (!out) {
        if (!writeFailed_) log::warn("analytics: cannot append to " + path.string() + "; events kept in memory only");
        writeFailed_ = true;
    } else {
        writeFailed_ = false;
    }
}

void Analytics::debug(const std::string& text) const {
    if (debug_) log::debug(text);
}

}  // namespace pg
