#pragma once
// What the ad stand-ins share for one stage: the log and the test hooks.
#include <cstdint>
#include <string>
#include <vector>

namespace pg::ads {

struct Session {
    std::uint64_t generation = 0;
    std::vector<std::string> log;
    bool bannerFills = true;
    bool videoFills = true;
};

// Fresh for each stage.
Session& session();
void note(std::string line);

}  // namespace pg::ads
