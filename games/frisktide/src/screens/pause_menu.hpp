#pragma once
// The pause menu: frames 1-13 open it (frame 13 stops), the frames from "back" to 22 close it;
// frame 22 stops and sends the bubbling "Pause Done". Its child `pause_menu` holds the buttons
// `resume_btn`, `help_btn` and `replay_btn` on every frame.
#include "pg/display/clip.hpp"

namespace frisktide {

class PauseMenu : public pg::Clip {
public:
    static constexpr const char* kSymbol = "PauseMenu";
    static constexpr int kOpen = 13;
    static constexpr int kDone = 22;
    PauseMenu();
};

}  // namespace frisktide
