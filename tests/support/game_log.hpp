#pragma once
// What a game told the host and the mixer, as the games' tests compare it: analytics events as
// lines ("text", or "text |key=value" for each property), the sounds started, and the tail of a
// log from a remembered size.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "pg/services/analytics.hpp"

namespace pgtest {

using Lines = std::vector<std::string>;

std::string analyticsLine(const pg::AnalyticsEvent& e);
// The events from index `from` on.
Lines analyticsLines(const std::vector<pg::AnalyticsEvent>& events, std::size_t from = 0);
// The lines from index `from` on.
Lines linesSince(const Lines& lines, std::size_t from);
// The names of the sounds the mixer started, in order (music loops start again too).
Lines soundsStarted();

// Logs one after another, for expected logs built from parts. Lines is a std type, so argument
// lookup does not find the operator: take it in with `using pgtest::operator+;`.
inline Lines join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}
inline Lines operator+(const Lines& a, const Lines& b) { return join({a, b}); }

}  // namespace pgtest
