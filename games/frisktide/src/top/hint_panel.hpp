#pragma once
// The hint panel of the levels: a clip with one labelled frame per task, a two-frame text `txt`
// (1 short, 2 detailed) and a switch of two two-frame halves `btn_on` and `btn_off` (frame 2 is
// the selected half). The odd frames 1 to 11 carry the text and the switch.
//
// It shows while the hint button is pressed and hides a while after the release or a switch
// tap; a pending hide is cancelled by the next showing. When the level's pointer clip touches
// the hide zone it hides at once and its switch is put back to the off look; the choice itself
// is kept, so the next showing restores it.
#include <memory>
#include <string_view>

#include "pg/display/clip.hpp"
#include "pg/display/runtime.hpp"

namespace frisktide {

class HintPanel {
public:
    static constexpr double kHideAfterRelease = 3000;
    static constexpr double kHideAfterSwitch = 5000;

    explicit HintPanel(std::shared_ptr<pg::Clip> panel);
    ~HintPanel();
    HintPanel(const HintPanel&) = delete;
    HintPanel& operator=(const HintPanel&) = delete;

    pg::Clip* clip() const { return panel_.get(); }
    bool isHintOn() const { return on_; }

    // Off look, both halves shown and marked as buttons, panel hidden.
    void reset();
    // A press on the hint button: the pending hide is cancelled and the panel shown; on an odd
    // frame its text and switch take the chosen look.
    void show();
    // The tutorial's panel has no switch.
    void showPlain();
    void hideAfter(double ms);
    // A tap on a half of the switch: its look and choice, and a hide 5000 ms later.
    void choose(bool on);
    // The pointer clip touched the hide zone.
    void hideNow();
    void goTo(std::string_view label);

private:
    void setLook(bool on);
    void cancelHide();
    std::shared_ptr<pg::Clip> panel_;
    bool on_ = false;
    int offLookOn_ = 0;   // the frame hideNow last put the switch back on; 0 when changed since
    pg::Runtime::TaskId pending_ = 0;
};

}  // namespace frisktide
