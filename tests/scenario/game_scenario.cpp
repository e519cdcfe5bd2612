/*
 * Brings a host scenario to its menu, and marks how many analytics and stage events it has
 * recorded so that a test can read just the later ones.
 */
#include "game_scenario.hpp"

namespace pgscenario {

pgtest::Harness& startOnMenu(HostScenario& s) {
    s.servePromotion(10);
    s.start();
    s.toMenu();
    return s.harness();
}

LogMark::LogMark(const HostScenario& s) : s_(s) { reset(); }

void LogMark::reset() {
    analytics_ = s_.analyticsEvents().size();
    stage_ = s_.stageEvents().size();
}

pgtest::Lines LogMark::analytics() const { return pgtest::analyticsLines(s_.analyticsEvents(), analytics_); }

pgtest::Lines LogMark::stageEvents() const { return pgtest::linesSince(s_.stageEvents(), stage_); }

}  // namespace pgscenario
