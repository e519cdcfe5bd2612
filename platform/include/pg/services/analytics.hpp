#pragma once
// The analytics client: sessions and named events with at most one parameter.
//
// Nothing leaves the device. Every event is appended as one JSON line to
// <data dir>/analytics.jsonl, {"t": clock ms, "session": n, "event": "...", "params": {...}},
// and kept in memory for tests. n is the number of the open session (sessions count from 1 in a
// run), 0 while none is open. Events are recorded whether or not a session is open and whatever
// the debug switch says: the switch only silences the client's own debug lines. The session key
// is a secret: it is neither kept, written nor logged.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> params;   // none or one
    bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
public:
    static Analytics& get();

    void setDebugLines(bool on);
    bool debugLines() const { return debug_; }

    // Starting while a session is open ends that one first.
    void startSession(std::string_view key);
    void endSession();
    bool inSession() const { return open_; }
    int sessionNumber() const { return open_ ? sessions_ : 0; }

    // An event without a name is refused with a warning; an empty parameter name drops the
    // parameter (with a warning) and keeps the event.
    void logEvent(std::string_view name);
    void logEvent(std::string_view name, std::string_view param, std::string_view value);

    // The newest kMemoryLimit events, oldest first.
    static constexpr std::size_t kMemoryLimit = 10000;
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    std::vector<std::string> names() const;
    void clear() { events_.clear(); }

    static std::filesystem::path file();   // <data dir>/analytics.jsonl

    // A fresh client (tests): no events, no session, session count 0, debug lines on.
    void reset();

private:
    Analytics() = default;
    void record(AnalyticsEvent event);
    void append(const AnalyticsEvent& event);
    void debug(const std::string& text) const;

    std::vector<AnalyticsEvent> events_;
    int sessions_ = 0;
    bool open_ = false;
    bool debug_ = true;
    bool writeFailed_ = false;
};

}  // namespace pg
