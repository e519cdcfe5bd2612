/*
 * Turns analytics events and the mixer's history into plain lines that tests can compare.
 */
#include "game_log.hpp"

#include "pg/services/mixer.hpp"

namespace pgtest {

std::string analyticsLine(const pg::AnalyticsEvent& e) {
    std::string line = e.name;
    // Properties follow in the order params holds them: "level" with n=3 gives "level |n=3".
    for (const auto& [k, v] : e.params) line += " |" + k + "=" + v;
    return line;
}

Lines analyticsLines(const std::vector<pg::AnalyticsEvent>& events, std::size_t from) {
    Lines out;
    for (std::size_t i = from; i < events.size(); ++i) out.push_back(analyticsLine(events[i]));
    return out;
}

Lines linesSince(const Lines& lines, std::size_t from) {
    // From 3 of 5 lines gives the last two; a start at or past the end gives none instead of an
    // invalid iterator.
    return from < lines.size() ? Lines(lines.begin() + std::ptrdiff_t(from), lines.end()) : Lines{};
}

Lines soundsStarted() {
    Lines out;
    for (const auto& r : pg::Mixer::instance().history())
        if (r.what == "start") out.push_back(r.name);
    return out;
}

}  // namespace pgtest
