#pragma once
// The win and lose end screens: nine frames, one per date number, with the same four buttons on
// all of them. Frame 1 stops and wires the feedback, rate and more-games buttons once; the game
// clip then shows the chosen date's frame and wires the play-again button.
#include "pg/display/clip.hpp"

namespace meetmuse {

class DocumentClass_MT8;

class EndScreen : public pg::Clip {
public:
    explicit EndScreen(const char* symbol);

    DocumentClass_MT8* mc = nullptr;   // the module root, taken on frame 1

private:
    void firstFrame();
    void onShareClick();
};

class WinScreenMc_116 : public EndScreen {
public:
    static constexpr const char* kSymbol = "WinScreenMc_116";
    WinScreenMc_116() : EndScreen(kSymbol) {}
};

class LoseScreenMc_126 : public EndScreen {
public:
    static constexpr const char* kSymbol = "LoseScreenMc_126";
    LoseScreenMc_126() : EndScreen(kSymbol) {}
};

}  // namespace meetmuse
