#pragma once
// What the two playable levels share beyond the level base: the hold on the flirt boy, the
// meter's two rates, the hearts and stars of the catches, the countdown's display and time over, the hint and question
// buttons, the hint panel with its switch, and the pointer clip whose pixel overlap with the
// scene's `visibleHit` hides the panel.
#include <memory>
#include <optional>
#include <string_view>

#include "top/hint_panel.hpp"
#include "top/main_level.hpp"

namespace frisktide {

class PlayLevel : public MainLevel {
public:
    static constexpr int kFastPeriod = 4;    // frames a step while a distraction keeps him busy
    static constexpr int kSlowPeriod = 22;   // otherwise

    bool FillingSpeed = false;   // a distraction keeps the boyfriend busy
    bool firstClick = false;     // the first hint press started the countdown
    bool hint = false;           // the panel's overlap hide is on
    int stars = 3;
    int forlevelose = 0;         // catches so far
    unsigned _loseCause = 0;     // 1 time over, 2 third catch
    std::shared_ptr<pg::Clip> _mp;   // the pointer clip

    unsigned getIncompleteCause() override { return _loseCause; }
    int getStars() override;
    void onTimer1(pg::Event& e) override;

    HintPanel& hintPanel() { return *panel_; }
    bool holding() const { return holding_; }

    virtual void removeMouseDown() = 0;
    virtual void removeAllListener() = 0;

protected:
    explicit PlayLevel(std::string_view symbol);

    // Set-up: the pointer clip just below the scene's `emptyMC`, following the pointer every
    // frame; the hint panel in its off look.
    void addPointerClip();
    void setUpHintPanel();
    void listenToButtons();         // hint, question (marked as a button), the switch
    void listenToHelpButtons();     // hint and question only
    void stopListeningToButtons();  // hint and question (question unmarked)

    // The first hint press starts play (the level's own steps).
    virtual void startPlay() = 0;

    // The hold on the flirt boy. From startHold every frame counts a catch while the pair may
    // not flirt (caught), or steps the meter (win once it is full), until stopHold; a release on
    // the level ends the hold through the level's onStageUpClick.
    void startHold();
    void stopHold();
    virtual void onStageUpClick() = 0;
    virtual void caught() = 0;
    virtual void win() = 0;
    // A meter frame of an unseen hold at the current rate; true when the meter is full.
    bool meterStep() { return meterFrame(FillingSpeed ? kFastPeriod : kSlowPeriod); }
    // Hearts and stars of the catch just counted in forlevelose; true when it is the third.
    bool countCatch();
    void setPanel(std::string_view label);

    void onHintRollOver();
    void onHintRollOut();
    void onOnClicked();
    void onOffClicked();
    void onInfoRollOver();
    void onInfoRollOut();
    void onEnterFrameFunction();

private:
    void cheakKissTime();

    std::optional<HintPanel> panel_;
    bool holding_ = false;
};

}  // namespace frisktide
