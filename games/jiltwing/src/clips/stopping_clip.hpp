#pragma once
// An art clip whose frame scripts only stop it: idle poses, one-shot animations that come to
// rest, and the game clip's screens.
#include <string_view>
#include <vector>

#include "pg/display/clip.hpp"

namespace jiltwing {

class StoppingClip : public pg::Clip {
public:
    StoppingClip(std::string_view symbol, const std::vector<int>& stopFrames);

protected:
    void stopOn(int frame);
};

}  // namespace jiltwing
