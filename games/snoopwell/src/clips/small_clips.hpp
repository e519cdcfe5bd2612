#pragma once
// The module's remaining clip classes: the loading animation on the root's first frame, a
// three-state meter, and two feedback clips that stay on their first frame.
#include <string_view>

#include "pg/display/clip.hpp"

namespace snoopwell {

// loder_3: plays while the module loads; at its frame 130 it moves the root on to the game,
// should the root not have moved there on its own yet.
class LoadingAnimation : public pg::Clip {
public:
    static constexpr const char* kSymbol = "loder_3";
    static constexpr int kLeaveFrame = 130;
    LoadingAnimation();
};

// lovemeter_360: shows the frame it is sent to and stays there.
class LoveMeter : public pg::Clip {
public:
    static constexpr const char* kSymbol = "lovemeter_360";
    LoveMeter();
};

// nice_mc_155 and miss_mc_new_159: feedback clips nothing plays on.
class StillFeedback : public pg::Clip {
public:
    static constexpr const char* kNice = "nice_mc_155";
    static constexpr const char* kMissNew = "miss_mc_new_159";
    explicit StillFeedback(std::string_view symbol);
};

}  // namespace snoopwell
