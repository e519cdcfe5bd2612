#pragma once
// The story between the title and the level select: an animation with a speech bubble, Skip
// while the bubble talks and Continue once it has finished. It brings the intro music back,
// and the music plays on into the level select.
#include "pg/display/clip.hpp"

namespace cupidcam {

class AnimMC_6 : public pg::Clip {
public:
    static constexpr const char* kSymbol = "AnimMC_6";
    AnimMC_6();

    void ClickStart();    // Continue
    void SKIP_Bubble();   // Skip

private:
    void frame1();
    void toLevelSelect();
};

// The speech bubble: talks from its frame 1 to its frame 345, then stops and offers Continue.
class bubble_7 : public pg::Clip {
public:
    static constexpr const char* kSymbol = "bubble_7";
    static constexpr int kLastLine = 345;
    bubble_7();

private:
    void showButtons(bool finished);
};

}  // namespace cupidcam
