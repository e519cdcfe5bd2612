#pragma once
// The tutorial's text pages and its last pop-up. Each page's Continue button is `continue_mc`.
#include <memory>

#include "clips/stopping_clip.hpp"

namespace jiltwing {

// Step 2, the principal: Continue turns the tutorial couple's girl back, starts the principal
// and his shadow, and plays on the clip two levels above the page, which brings the next page.
class _2sttextcopy_70 : public pg::Clip {
public:
    _2sttextcopy_70();

private:
    void onContinue(pg::Event& e);
};

// The tutorial's second page: the principal's page, his walk in, then the watching page (frame
// 60), each still.
class TutorialSteps : public StoppingClip {
public:
    TutorialSteps();
};

// Step 3: shown, it stops the principal and his shadow where they stand; Continue brings the
// geek in (the game clip's onCont2).
class _3sttext_73 : public pg::Clip {
public:
    _3sttext_73();
};

// The last pop-up: three pages, stopping on frames 23, 56 and 82 (the pages' Continue buttons
// play it on from "f2" and "f3"); frame 67 hides the game clip's Skip; on frame 82 Start
// answers a press.
class lastpopuup_76 : public pg::Clip {
public:
    lastpopuup_76();
};

// A page of the last pop-up whose Continue plays the pop-up on from a label.
class PopupPage : public pg::Clip {
public:
    PopupPage(std::string_view symbol, std::string label);

private:
    void onContinue();
    std::string label_;
};

class _2sttextcopy4_77 : public PopupPage {
public:
    _2sttextcopy4_77() : PopupPage("_2sttextcopy4_77", "f2") {}
};

class _2sttextcopy5_78 : public PopupPage {
public:
    _2sttextcopy5_78() : PopupPage("_2sttextcopy5_78", "f3") {}
};

}  // namespace jiltwing
