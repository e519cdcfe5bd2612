#pragma once
// Level 1, the beach. The player holds the flirt boy to fill the love meter while the boyfriend
// (`beachBoy_mc`, whose own frame steps open and close his watching windows) walks about. A
// cycle of distractions keeps him busy and makes the meter fill fast: the lotion and his
// massage, the volleyball and its hit, his drink order and the cold drink, then the lotion
// again. A hold while he can see the pair is a catch; the third loses the level, as does the
// end of the countdown; a full meter wins.
#include <memory>

#include "top/play_level.hpp"

namespace frisktide {

class Level1 : public PlayLevel {
public:
    static constexpr const char* kClassName = "src.bottom.levels.Level1";

    Level1();

    void initMain() override;
    // Arms the flirt boy's `boy` for holds.
    void addMouseDown();
    // Disarms him and ends a hold.
    void removeMouseDown() override;
    // A new distraction cycle from the lotion.
    void continueGame();
    void removeAllListener() override;
    void pauseGame() override;
    void resumeGame() override;
    void youWin();

    // While the level waits for the boyfriend's "stopAngry" after a catch.
    bool watchingAnger() const { return angerWatch_; }

protected:
    void startPlay() override;

private:
    pg::Node* boy() const;
    void armBoyfriend(void (Level1::*step)());
    void watchBoyfriend(bool on);
    void watchAnger(bool on);
    void heroAndBoy(int frame);

    void onGirlDownClick();
    void onStageUpClick() override;
    void removeDownListener();
    void caught() override;
    void win() override;
    void onLoationClick();
    void onBoyFristClick();
    void onVollyBallClick();
    void onBoySecondClick();
    void onBoyThirdClick();
    void onColdDrinkClick();
    void startEnterFrame();
    void startNewEnterFrame();
    void recover();
    void pauseOrResume(bool pause);

    std::shared_ptr<pg::Clip> girl_, flirtBoy_, beachBoy_, ballBoy_, lotion_, coldDrink_;
    bool angerWatch_ = false;
};

}  // namespace frisktide
