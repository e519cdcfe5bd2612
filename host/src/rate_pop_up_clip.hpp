#pragma once
// The host's own rating pop-up: a question with a rate button and a close button, then a short
// goodbye. Nothing in the app makes one yet; whoever does places it, and hands it to the host's
// `customRatePopup`, which rates through the host and removes it at the end.
//
// Frames 1-14: the question fades in and the clip stops on 14, where `rateNow` and `rateClose`
// answer. Frames 15-27: the goodbye, `rateInvisible` (the thanks, shown after rating) from 15
// and `rateBtn` (shown when the player declined) from 17. On 27 a rated pop-up sends the host
// to its menu; the host removes the pop-up either way.
#include "pg/display/clip.hpp"

namespace host {

class RatePopUpClip : public pg::Clip {
public:
    RatePopUpClip();

    // Whether the player chose to rate; false from frame 1.
    bool rated = false;

    static constexpr int kAnswerFrame = 14;
    static constexpr int kGoodbyeFrame = 15;

private:
    void onRateNow(pg::Event& e);
    void onClose(pg::Event& e);
    void showAnswer(const char* child, bool shown);
};

}  // namespace host
