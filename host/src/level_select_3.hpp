#pragma once
// The menu clip: its page "LevelSelect1" holds the seven game buttons and the cross-promotion
// tiles; arriving there asks the host to wire the buttons.
#include "pg/display/clip.hpp"

namespace host {

class LevelSelect_3 : public pg::Clip {
public:
    LevelSelect_3();
};

}  // namespace host
