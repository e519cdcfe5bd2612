#pragma once
// The reveal animation of the chosen date: 146 frames of art; on frame 31 (1.25 s in at 24 fps)
// it slides its parent's final-message panel in to x = 60 over 1 s, and it stops on its last
// frame.
#include "pg/display/clip.hpp"

namespace meetmuse {

class Symbol1_73 : public pg::Clip {
public:
    static constexpr const char* kSymbol = "Symbol1_73";
    static constexpr int kSlideFrame = 31, kLastFrame = 146;
    static constexpr double kPanelX = 60, kSlideSeconds = 1;

    Symbol1_73();

    pg::Clip* msg = nullptr;   // the game clip, taken on frame 31

private:
    void slidePanel();
};

}  // namespace meetmuse
