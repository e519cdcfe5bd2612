#pragma once
// The clips of the tutorial frame: the guided scene and its animation with the target, the
// try-again popup, the good-photo feedback and the tutorial-complete clip.
#include "pg/display/clip.hpp"

namespace snoopwell {

// gender_mc of the tutorial: waits on frame 1 for the first drag; its frame "part3" starts the
// animation with the target and the per-frame play.
class TutorialScene : public pg::Clip {
public:
    static constexpr const char* kSymbol = "Touto_bg_dance_33";
    TutorialScene();
};

// ani2_mc: opens the first photo window at frame 75 and waits at 109, goes on from "2nd" after
// the first good photo, opens the second window at 231 and waits at 312.
class TutorialAnimation : public pg::Clip {
public:
    static constexpr const char* kSymbol = "agentanim_2nd_125";
    TutorialAnimation();

private:
    void openWindow(bool first);
};

// inter3: at frame 75 the bad photo is taken away and the shutter works again.
class TryAgainPopup : public pg::Clip {
public:
    static constexpr const char* kSymbol = "inter_4_128";
    TryAgainPopup();
};

// miss_mc: at frame 70 the tutorial animation goes on to the second window.
class GoodPhotoClip : public pg::Clip {
public:
    static constexpr const char* kSymbol = "miss_mc_158";
    GoodPhotoClip();
};

// ready_mc: at frame 75 it steps aside and, once the tutorial is complete, opens the case select.
class ReadyClip : public pg::Clip {
public:
    static constexpr const char* kSymbol = "ready_157";
    ReadyClip();
};

}  // namespace snoopwell
