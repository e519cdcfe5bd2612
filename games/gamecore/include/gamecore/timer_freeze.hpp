#pragma once
// The kit's host freeze over a flow's level timers: a hold holds every level timer that exists
// at that moment, a release releases them (LevelTimer: a repeated pause changes nothing, and a
// timer that was not running, or that the level stopped since, is never restarted). Other timers
// of a level are not touched.
#include <functional>
#include <vector>

#include "gamecore/level_timer.hpp"
#include "kit/host_freeze.hpp"

namespace gamecore {

using kit::FreezeOptions;

class TimerFreeze : public kit::HostFreeze {
public:
    // The level timers that exist now (none before the first level).
    using Timers = std::function<std::vector<LevelTimer*>()>;
    explicit TimerFreeze(const Timers& timers, FreezeOptions options = {})
        : kit::HostFreeze([timers] { each(timers, &LevelTimer::hold); }, [timers] { each(timers, &LevelTimer::release); },
                          std::move(options)) {}

private:
    template <class Step>
    static void each(const Timers& timers, Step step) {
        for (auto* t : timers())
            if (t) (t->*step)();
    }
};

}  // namespace gamecore
