#pragma once
// The guided first round on the beach: hold the glowing boy until the meter reaches 15 steps; a
// popup while the boyfriend plays his "startExcel" sequence; the hint button; the lotion; his
// massage; hold the boy again past 30; a last popup; the time panel, whose start button hands
// over to level 1. No countdown, no catch, no pause button, no hint-panel switch.
//
// The store "frisktide" remembers that the tutorial has been shown: from the next load of the
// module on, a Skip button goes straight to level 1.
#include <memory>
#include <optional>

#include "top/hint_panel.hpp"
#include "top/main_level.hpp"

namespace frisktide {

class Tutorial : public MainLevel {
public:
    static constexpr const char* kClassName = "src.screens.Tutorial";
    static constexpr const char* kStore = "frisktide";
    static constexpr int kPeriod = 5;          // frames held a step, whatever FillingSpeed says
    static constexpr int kFirstHold = 15;      // steps that end the first hold
    static constexpr int kSecondHold = 31;     // ... and the second

    Tutorial();

    bool FillingSpeed = false;

    void initMain() override;
    void removeAllListener();

    HintPanel& hintPanel() { return *panel_; }

private:
    void setUpStore();
    pg::Node* glowBoy() const;
    pg::Node* boy() const;
    void heroAndBoy(int frame);
    void endHold();

    void onmainIns();
    void onSkipBtnClick();
    void onGirlDownClick1();
    void onGirlDownClick();
    void onStageUpClick();
    void removeDownListener();
    void cheakKissTime();
    void onOkClick();
    void onHintRollOver();
    void onHintRollOut();
    void onLoationClick();
    void onBoyFristClick();
    void startEnterFrame();
    void ThirdOkbutton();
    void onStartBtnClick();

    std::shared_ptr<pg::Clip> girl_, flirtBoy_, beachBoy_, lotion_;
    std::optional<HintPanel> panel_;
};

}  // namespace frisktide
