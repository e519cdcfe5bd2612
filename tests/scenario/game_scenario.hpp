#pragma once
// What the games' scenarios share on top of the real host: its start with a back end that asks
// for an interstitial only at every tenth end screen (so that none covers a short game) and sends
// a promotion, whose sticker comes up over the end screens, and marks in the logs from which a
// test reads what a game said.
#include <cstddef>

#include "game_log.hpp"
#include "host_scenario.hpp"

namespace pgscenario {

// Starts the host and goes to its menu; the scenario's harness, for a player made beside it.
pgtest::Harness& startOnMenu(HostScenario& s);

// What the analytics log and the stage-event log gained since the mark was set.
class LogMark {
public:
    explicit LogMark(const HostScenario& s);
    void reset();
    pgtest::Lines analytics() const;   // as lines, with their properties
    pgtest::Lines stageEvents() const;

private:
    const HostScenario& s_;
    std::size_t analytics_ = 0, stage_ = 0;
};

}  // namespace pgscenario
