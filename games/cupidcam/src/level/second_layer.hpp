#pragma once
// Level 3's second layer, which plays alongside the scene. While level 3's instructions are
// still due it holds at its frame 72 for the second instruction; its tap puts the scene back in
// step with the layer and starts play.
#include "pg/display/clip.hpp"

namespace cupidcam {

class Symbol2_143 : public pg::Clip {
public:
    static constexpr const char* kSymbol = "Symbol2_143";
    static constexpr int kInstructionFrame = 72;
    Symbol2_143();

    void removeInstruction2();

    int frameNum = 0;   // where the layer paused

private:
    void atInstructionFrame();
};

}  // namespace cupidcam
