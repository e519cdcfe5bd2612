#pragma once
// The lose panel: one frame per level, each logging that level's loss when the root shows it.
#include "pg/display/clip.hpp"

namespace cupidcam {

class screens_mc_195 : public pg::Clip {
public:
    static constexpr const char* kSymbol = "screens_mc_195";
    screens_mc_195();
};

}  // namespace cupidcam
