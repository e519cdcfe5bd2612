#pragma once
// Turns the player's hold on the boy into the heroine's flirting pose and a steady flirt signal
// ("girlflirt" on every third frame of a hold). It wraps the level's girl-and-boy clip, whose
// labels are "look_boy" and "kiss_boy", whose frame 4 shows her caught for good, and whose
// children are the boy (`boy_mc`, the target of the hold) and a mark shown after a catch
// (`hit2_mc`). It is never on the display.
#include <memory>

#include "pg/display/clip.hpp"

namespace roguebeau {

class GirlChar : public pg::Emitter {
public:
    static constexpr int kSignalFrames = 3;
    static constexpr int kCaughtFrame = 4;

    explicit GirlChar(std::shared_ptr<pg::Clip> girl);

    std::shared_ptr<pg::Clip> mc;
    bool isKissing = false;
    int halt_count = 0;   // survives the end of a hold: the next hold counts on
    bool isOver = false;

    // The level's calls: a catch ends the hold and shows the mark; the shock's end hides the
    // mark; the third catch takes her out of play for good.
    void OngirlUp();
    void OngirlDown();
    void girlRemove();
    // The level has stopped: no input and no frame work from now on.
    void release();

private:
    void ongirlDown();
    void ongirlUp();
    void ongirlEnter();
    void hookBoy(bool on);
    void showMark(bool shown);

    std::shared_ptr<pg::Node> boy_;
};

}  // namespace roguebeau
