#pragma once
// What the rules say the onlookers do in a play without catches, from the seed of a fresh load:
// the pattern draw, then one wait per turn, taken from a source seeded the same way.
#include <cmath>
#include <string>
#include <vector>

#include "pg/base/random.hpp"

namespace smq_test {

inline const int kPatterns[7][18] = {
    {1, 2, 3, 1, 2, 2, 3, 2, 1, 1, 2, 3, 1, 2, 1, 2, 1, 1}, {2, 1, 1, 3, 2, 1, 1, 3, 2, 1, 2, 3, 2, 1, 2, 1, 2, 2},
    {2, 2, 1, 3, 1, 1, 2, 2, 1, 2, 2, 3, 1, 2, 1, 2, 1, 1}, {1, 3, 1, 2, 1, 2, 3, 1, 2, 2, 1, 3, 1, 2, 1, 2, 2, 1},
    {1, 1, 3, 1, 2, 2, 1, 1, 3, 2, 1, 1, 3, 2, 1, 2, 2, 1}, {2, 1, 3, 2, 1, 2, 3, 2, 2, 1, 1, 2, 3, 2, 1, 2, 1, 1},
    {1, 2, 1, 3, 2, 1, 1, 3, 2, 2, 1, 1, 3, 2, 1, 1, 2, 2},
};

struct Turn {
    int onlooker;
    int wait;
};

struct Schedule {
    int pattern = 0;
    std::vector<Turn> turns;
    // After s whole seconds of play: the three onlookers as '.' idle, 'a' alert, 'L' look.
    std::vector<std::string> states;
};

inline Schedule scheduleOfAFreshLoad(std::uint64_t seed, int seconds = 120) {
    pg::Random r(seed);
    Schedule out;
    while (out.pattern == 0) out.pattern = int(std::floor(r.next() * 7));
    for (std::size_t i = 0; int(out.states.size()) < seconds; ++i) {
        Turn t{kPatterns[out.pattern][i], int(std::floor(5 + r.next() * 5))};
        out.turns.push_back(t);
        const int look = t.onlooker == 3 ? 7 : 4;
        for (int c = 0; c < t.wait + 2 + look && int(out.states.size()) < seconds; ++c) {
            std::string s = "...";
            if (c >= t.wait + 2)
                s[t.onlooker - 1] = 'L';
            else if (c >= t.wait)
                s[t.onlooker - 1] = 'a';
            out.states.push_back(s);
        }
    }
    return out;
}

}  // namespace smq_test
