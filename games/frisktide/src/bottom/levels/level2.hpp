#pragma once
// Level 2, the park. The player holds the flirt boy (`flirtBoy_mc`) while the boyfriend watches
// now and then; a chain of eight taps keeps him busy: the bone, his pocket, the dog's leash, the
// boyfriend himself, the flowers, the boy with the bike, the oil can and the bike. The dog, the
// flowers and the bike ride fill the meter fast; after the ride the chain starts again. The
// character clips write the watching flag and the task flags themselves, and the boyfriend
// clip brings back the chain's wait pose after a catch.
#include <memory>
#include <string>

#include "top/play_level.hpp"

namespace frisktide {

class Level2 : public PlayLevel {
public:
    static constexpr const char* kClassName = "src.bottom.levels.Level2";

    Level2();

    bool TrueFalse = false;     // a catch happened and no end of a catch pause has cleared it
    bool bikevisible = false;   // from the bike-boy tap to the bike tap
    bool oilvisible = false;    // from the can tap to the bike tap
    // Task flags: 1 while the chain waits at that pose, 2 once past it, 0 once the ride is on.
    int pocketBone = 0, flowerHand = 0, bikehalt = 0, oilDrop = 0;

    void initMain() override;
    void addMouseDown();
    void removeMouseDown() override;
    // The heroine above the task clip.
    void swap();
    void continueGame();
    void removeAllListener() override;
    void pauseGame() override;
    void resumeGame() override;
    void youWin();

    // The boyfriend clip brought back the wait pose of that label after a catch. When the chain
    // had gone past it (the bike boy or the can tapped, the pose that tap leads to not reached),
    // the tapped target comes back armed at its own wait pose, so the chain can go on.
    void restoredWaitPose(const std::string& label);

    bool inCatchPause() const { return gapWatch_; }

protected:
    void startPlay() override;

private:
    enum class Fill { Keep, Slow, Fast };
    void await(std::string label, Fill fill = Fill::Keep);
    void stopAwaiting();
    void raiseTaskClip();
    void heroineRest();
    void armPart(const char* path, void (Level2::*onTap)());
    void disarmPart(const char* path, void (Level2::*onTap)());

    void onGirlDownClick();
    void onStageUpClick() override;
    void removeDownListener();
    void caught() override;
    void win() override;
    void onBoneClick();
    void onPocketClick();
    void onLeashClick();
    void onBoyFriendClick();
    void onFlowerClick();
    void onBikeBoyClick();
    void onCanClick();
    void onBikeClick();
    void startEnterFrame();
    void gapEnterFrame();
    void endCatchPause();
    void pauseOrResume(bool pause);

    std::shared_ptr<pg::Clip> girl_, flirtBoy_, boyFriend_, task_, gap_;
    std::string await_;
    Fill awaitFill_ = Fill::Keep;
    bool gapWatch_ = false;
};

}  // namespace frisktide
