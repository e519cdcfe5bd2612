#pragma once
// The tutorial before level 1. Its animation `tut_mc` halts at its steps (where the art stops
// it); each step's button makes it play on: `cheat_mc` on the frames labelled "cheat_frame",
// `ok_btn1` on "firststep", `ok_btn2` on "secondstep". Reaching "stoptut" ends it and
// remembers, in the store "roguebeau" (key `skip`), that it has been seen to the end; from then
// on a later visit offers the Skip button `skip_mc` from the start. The end and Skip both send
// "gameStart" for the flow.
#include <memory>

#include "pg/display/clip.hpp"
#include "pg/services/save_store.hpp"

namespace roguebeau {

class Tutorial : public pg::Clip {
public:
    static constexpr const char* kClassName = "src.screens.Tutorial";
    static constexpr const char* kSymbol = "Tutorial";
    static constexpr const char* kStore = "roguebeau";
    static constexpr const char* kSkipKey = "skip";

    Tutorial();

    // Each label is handled once.
    bool isCheat = true, isFirst = true, isSecond = true, isEnd = true;
    int _shownext = 0;   // Level3::shownext at the latest step press
    std::shared_ptr<pg::SaveStore> shared;

private:
    void init();
    void ontutEnter();
    void onSkip();
    void onokDown(pg::Event& e);
    void armStep(const char* button);
    void onLeftStage();

    bool started_ = false;
    std::shared_ptr<pg::Clip> tut_;
    std::shared_ptr<pg::Node> skip_;
};

// The tutorial's animation: it halts on each step's frame until the step's button plays it on.
class TutorialAnimation : public pg::Clip {
public:
    static constexpr const char* kSymbol = "TutorialAnimation";
    TutorialAnimation();
};

}  // namespace roguebeau
